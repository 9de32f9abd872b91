"""The case form's cost statement (Alt+F) left by Esc with nothing changed:
"Programm AUFSTELLUNG beenden." is asked all the same, and "n" closes the
statement, writing nothing; the case form stands with its focus in Ber,
which keeps what it held. The slow run's Enter moves on in the form."""

from cases.invoice_editor_unchanged_no import HELD, TABLES, judge, left_unchanged  # noqa: F401

ANSWER = ["n"]


def reach(clerk):
    left_unchanged(clerk, "alt+f", "Programm AUFSTELLUNG beenden.")
