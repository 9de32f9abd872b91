"""The claims window (Alt+V) over the case form, left by Esc with nothing
changed: "Änderungen speichern?" is asked all the same, and "j" closes the
window, writing no line and no tracking; the case form stands as before the
window opened, its focus in Ber, which keeps what it held: the "j" typed
for the question lands nowhere else. PgDn then stores the case: its BERATER
is what it was. The slow run's Enter moves on in the form."""

import clerk as clerks
from cases.invoice_editor_unchanged_no import nothing_written

ANSWER = ["j"]
HELD = True
TABLES = ["VV.DBF", "TVV.DBF", "BEST.DBF"]


def reach(clerk):
    clerk.case_form()
    clerk.seen["before"] = {name: clerk.table(name) for name in TABLES}
    clerk.behind()
    clerk.press("alt+v")
    clerk.press("Escape")
    clerk.question("Programm VERSICHERUNG beenden.")


def advisers(dump):
    return {case["AUFTRNR"]: case["BERATER"] for case in clerks.records(dump)}


def after(clerk, seen):
    clerk.press("Next")
    seen["stored"] = clerk.table("BEST.DBF")


def judge(run, slow):
    before, stored = advisers(run["before"]["BEST.DBF"]), advisers(run["stored"])
    changed = [f"case {number} stored BERATER \"{stored.get(number)}\" where it held \"{adviser}\""
               for number, adviser in before.items() if stored.get(number) != adviser]
    return nothing_written(run) + clerks.behind_kept(run) + changed
