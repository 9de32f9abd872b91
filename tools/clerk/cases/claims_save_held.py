"""The claims window (Alt+V) over the case form, Pol.-Betrag of the first
line changed, Esc: "Änderungen speichern?" answered "j", held down too. Ja
stores the line once and the window closes; no repeat of the "j" types
into the case form's field Ber, which stands as before the window opened.
The slow run's Enter acts in the form."""

import clerk as clerks

ANSWER = ["j"]
HELD = True
TABLES = ["VV.DBF"]


def reach(clerk):
    clerk.case_form()
    clerk.behind()
    clerk.press("alt+v")
    clerk.walk(*["Tab"] * 5)
    clerk.type("1800")
    clerk.press("Escape")


def judge(run, slow):
    return clerks.behind_kept(run)
