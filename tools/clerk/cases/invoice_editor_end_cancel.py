"""The case form's invoice editor (Alt+H), an article number begun, Esc:
"Programm RECHNUNG beenden." answered "a": the editor stays open on the
article number; an Enter would act there. Typed a third way too, the Enter
300 ms after the "a"."""

ANSWER = ["a"]
HESITANT_MS = [300]
TABLES = ["AUFTR.DBF"]


def reach(clerk):
    clerk.case_form()
    clerk.press("alt+h")
    clerk.type("1")
    clerk.press("Escape")
    clerk.question("Programm RECHNUNG beenden.")
