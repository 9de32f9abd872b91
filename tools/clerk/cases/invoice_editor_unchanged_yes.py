"""The case form's invoice editor (Alt+H) left by Esc with nothing changed:
"Programm RECHNUNG beenden." answered "j" closes the editor and writes
nothing, neither a line nor its tracking; the case form stands as after
"n"."""

from cases.invoice_editor_unchanged_no import HELD, TABLES, judge, reach  # noqa: F401

ANSWER = ["j"]
