"""The case form's invoice editor (Alt+H) left by Esc with nothing changed:
"Programm RECHNUNG beenden." is asked all the same, and "n" closes the
editor, writing nothing; the case form stands with its focus in Ber, which
keeps what it held: the "n" typed for the question lands nowhere else. The
slow run's Enter moves on in the form."""

ANSWER = ["n"]
HELD = True
TABLES = ["AUFTR.DBF", "TAUFTR.DBF"]


def left_unchanged(clerk, editor_key, question, *moves):
    """The case form's editor behind `editor_key` opened, its focus moved by
    `moves` and nothing changed in it, and Esc pressed: the window titled
    `question` must stand. The tables before are kept for the judge."""
    clerk.case_form()
    clerk.seen["before"] = {name: clerk.table(name) for name in TABLES}
    clerk.press(editor_key)
    clerk.walk(*moves)
    clerk.behind()
    clerk.press("Escape")
    clerk.question(question)


def nothing_written(run):
    """Faults when a table changed."""
    return [f"{name} changed" for name, dump in run["tables"].items() if dump != run["before"][name]]


def reach(clerk):
    left_unchanged(clerk, "alt+h", "Programm RECHNUNG beenden.")


def judge(run, slow):
    return nothing_written(run)
