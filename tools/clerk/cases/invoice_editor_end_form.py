"""The case form's invoice editor (Alt+H), the first line's text changed,
Esc: "Programm RECHNUNG beenden." answered by Enter held down on "Ja": the
change is stored, the editor closes and the case form stands on Anrede,
where the form puts the focus after the editor; no repeat of the Enter
walks its fields. The slow run's Enter moves on to Name."""

ANSWER = ["Return"]
HELD = True
QUICK = False
TABLES = ["AUFTR.DBF"]


def changed_and_left(clerk, editor_key, question):
    """The case form's editor behind `editor_key`, its first line's text
    retyped, and its end question, the window titled `question`, asked."""
    clerk.case_form()
    clerk.press(editor_key)
    clerk.press("Tab")
    clerk.type("Sarg Eiche")
    clerk.press("Escape")
    clerk.question(question)


def reach(clerk):
    changed_and_left(clerk, "alt+h", "Programm RECHNUNG beenden.")


def judge(run, slow):
    return [] if "Sarg Eiche" in run["tables"]["AUFTR.DBF"] else ["the changed text is not stored"]
