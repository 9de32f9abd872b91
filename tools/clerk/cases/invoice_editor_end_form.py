"""The case form's invoice editor (Alt+H) left at once by Esc: "Programm
RECHNUNG beenden." answered by Enter held down on "Ja": the editor closes
and the case form stands on Berater as before; no repeat of the Enter walks
its fields. The slow run's Enter moves on to Anrede."""

import clerk as clerks

ANSWER = ["Return"]
HELD = True
QUICK = False
TABLES = ["AUFTR.DBF"]


def reach(clerk):
    clerk.case_form()
    clerk.behind()
    clerk.press("alt+h")
    clerk.press("Escape")


def judge(run, slow):
    return clerks.behind_kept(run)
