"""The claims window's "Änderungen speichern?" as in claims_save_held,
answered by Enter held down on "Ja": the line is stored once, the window
closes, and no repeat of the Enter walks the case form's fields: it stands
on Ber as before the window opened. The slow run's Enter moves on."""

import clerk as clerks
from cases.claims_save_held import reach  # noqa: F401 - the same way to the question

ANSWER = ["Return"]
HELD = True
QUICK = False
TABLES = ["VV.DBF"]


def judge(run, slow):
    return clerks.behind_kept(run)
