"""The case form's invoice editor (Alt+H), an article number begun, Esc:
"Programm RECHNUNG beenden." answered by Enter held down on "Ja": the
article number is looked up and the article picker stands; the repeats of
the Enter do not take its first line. Nothing is stored until a line is
picked: the slow run's Enter picks it."""

from cases.invoice_editor_end_cancel import reach  # noqa: F401 - the same way to the question

ANSWER = ["Return"]
HELD = True
QUICK = False
TABLES = ["AUFTR.DBF"]
