"""The case form's Shift+Del, the deletion question answered "a": the form
stays open on Berater; an Enter would move on to Anrede, "Herr" selected.
Typed a third way too, the Enter 300 ms after the "a", as a clerk who
hesitates types it; and the "a" held down: its repeats type nothing into
Berater."""

ANSWER = ["a"]
HELD = True
HESITANT_MS = [300]


def reach(clerk):
    clerk.case_form()
    clerk.press("shift+Delete")
