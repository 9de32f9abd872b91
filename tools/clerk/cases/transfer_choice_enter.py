"""The case form's Shift+F11, its two boxes answered by Enter: the choice
"Daten übertragen mit j :" stands on its first field. Enter held down there
moves one field, as the slow run's Enter does; its repeats neither walk the
other fields nor press OK, so nothing is transferred."""

ANSWER = ["Return"]
HELD = True
QUICK = False
TABLES = ["TBEST.DBF", "TAUFTR.DBF", "TVV.DBF"]


def reach(clerk):
    clerk.case_form()
    clerk.press("shift+F11")
    clerk.walk("Return", "Return")
