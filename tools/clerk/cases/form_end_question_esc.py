"""The case form's Esc held down: "Programm sofort beenden." comes with its
press and stays; none of its repeats answers it. The slow run's Enter then
answers it "Ja"."""

ANSWER = ["Escape"]
HELD = True
QUICK = False


def reach(clerk):
    clerk.case_form()
