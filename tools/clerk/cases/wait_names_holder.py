"""Two stations on case 1, each in the case form of menu 1.1's "N": the
first opens the spouse window (Alt+E), which holds the case; the second
stores "Schreiner" as the profession meanwhile. The second hears what the
first does there, in the notice and in the wait's question: "Ehepartner zu
Auftrag 1". "n" gives the wait up: nothing is stored, the typed value stays
in the form."""

import clerk as clerks

ANSWER = ["n"]
HELD = True
TABLES = ["BEST.DBF"]
# Down from Berater to Beruf.
TO_PROFESSION = ["Down"] * 7
DOING = "Ehepartner zu Auftrag 1"
# The question's box breaks its line after these, and the screen's text runs across the form beside it.
DOING_ASKED = "(Ehepartner zu"


def reach(clerk):
    for station in (1, 2):
        clerk.case_form()
    clerk.seen["before"] = clerks.records(clerk.table("BEST.DBF"))[0]["BERUF"]
    clerk.focus(1)
    clerk.press("alt+e")
    clerk.focus(2)
    clerk.walk(*TO_PROFESSION)
    clerk.type("Schreiner")
    notice = clerk.press("Next")
    clerk.shot(notice, "notice")
    clerk.seen["notice"] = notice.text()
    # Its OK: the wait goes on until it asks whether to wait on.
    clerk.press("Return")
    clerk.window("A C H T U N G")


def judge(run, slow):
    faults = []
    if DOING not in run["notice"]:
        faults.append(f"the notice does not say \"{DOING}\": {run['notice']}")
    asked = run["asked"].text()
    if "weiterhin" not in asked or DOING_ASKED not in asked:
        faults.append(f"the wait's question does not say \"{DOING_ASKED}\": {asked}")
    stored = clerks.records(run["tables"]["BEST.DBF"])[0]["BERUF"]
    if stored != run["before"]:
        faults.append(f"the profession stored is {stored}, not {run['before']} as before the wait given up")
    return faults
