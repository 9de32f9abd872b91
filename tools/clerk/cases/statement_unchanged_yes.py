"""The case form's cost statement (Alt+F) left by Esc with nothing changed:
"Programm AUFSTELLUNG beenden." answered "j" closes the statement and
writes nothing, neither a line nor its tracking (the statement's write-back
tracks every line it writes, changed or not)."""

from cases.statement_unchanged_no import HELD, TABLES, judge, reach  # noqa: F401

ANSWER = ["j"]
