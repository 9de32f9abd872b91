"""The case form's invoice editor (Alt+H), an article number begun, Esc:
"Programm RECHNUNG beenden." left by Esc held down: the editor stands on
the article number as before, and no repeat of the Esc asks the question
again. Nothing is stored; the slow run's Enter acts in the editor."""

import clerk as clerks

ANSWER = ["Escape"]
HELD = True
QUICK = False
TABLES = ["AUFTR.DBF"]


def reach(clerk):
    clerk.case_form()
    clerk.press("alt+h")
    clerk.type("1")
    clerk.behind()
    clerk.press("Escape")
    clerk.question("Programm RECHNUNG beenden.")


def judge(run, slow):
    return clerks.behind_kept(run)
