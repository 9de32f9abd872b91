"""The case form's Esc, "Programm sofort beenden." answered "a": the form
stays open on Berater; an Enter would move on to Anrede."""

ANSWER = ["a"]


def reach(clerk):
    clerk.case_form()
    clerk.press("Escape")
