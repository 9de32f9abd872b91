"""The case form's Esc: "Programm sofort beenden." stands; Esc held down at it
answers it once, "Abbrechen": the form is back on Berater as before, and no
repeat of the Esc asks the question again. The slow run's Enter moves on to
Anrede."""

import clerk as clerks

ANSWER = ["Escape"]
HELD = True
QUICK = False


def reach(clerk):
    clerk.case_form()
    clerk.behind()
    clerk.press("Escape")


def judge(run, slow):
    return clerks.behind_kept(run)
