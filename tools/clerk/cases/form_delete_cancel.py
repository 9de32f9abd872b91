"""The case form's Shift+Del, the deletion question answered "a": the form
stays open on Berater; an Enter would move on to Anrede, "Herr" selected."""

ANSWER = ["a"]


def reach(clerk):
    clerk.case_form()
    clerk.press("shift+Delete")
