"""The case form's invoice editor (Alt+H) left at once by Esc: "Programm
RECHNUNG beenden." answered by Enter held down on "Ja": the editor closes
and the case form stands on Anrede, where the form puts the focus after the
editor; no repeat of the Enter walks its fields. The slow run's Enter moves
on to Name."""

ANSWER = ["Return"]
HELD = True
QUICK = False
TABLES = ["AUFTR.DBF"]


def reach(clerk):
    clerk.case_form()
    clerk.press("alt+h")
    clerk.press("Escape")

