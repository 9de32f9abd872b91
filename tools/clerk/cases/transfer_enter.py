"""The case form's Shift+F11, "Funktion Auftrag übertragen!" answered by
Enter held down on OK: the transfer's own question stands after it, and
nothing is written into the transfer; the repeats of the Enter answer
neither it nor the choice after it. The slow run's Enter answers it."""

ANSWER = ["Return"]
HELD = True
QUICK = False
TABLES = ["TBEST.DBF"]


def reach(clerk):
    clerk.case_form()
    clerk.press("shift+F11")
