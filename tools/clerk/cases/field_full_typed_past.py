"""The case form's Name, filled to its 28 places with "Stahlbau Rheydt GmbH
& Co. K"; the clerk types on, "g", a blank, "d" and Enter. The "g" it cannot
take brings "Feld voll: höchstens 28 Zeichen." naming it, and the keys typed
on past it go nowhere: the box stands, naming the "g", and the field stays as
it stood, until OK is pressed after a pause; the slow run's Enter then moves
on to Vorname."""

from cases.field_full_typed import FIELD, told_full

ANSWER = ["Return"]
HELD = True
QUICK = False
PAST = ["g", "space", "d", "Return"]


def reach(clerk):
    clerk.case_form()
    # Berater, Anrede, then the deceased's name.
    clerk.walk("Return", "Return")
    clerk.type("Stahlbau Rheydt GmbH & Co. K")


def judge(run, slow):
    return told_full(run, '"g"', FIELD, "Stahlbau Rheydt GmbH & Co. K")
