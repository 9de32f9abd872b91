"""The case form's cost statement (Alt+F), the first line's text changed,
Esc: "Programm AUFSTELLUNG beenden." answered by Enter held down on "Ja":
the change is stored, the statement closes and no repeat of the Enter walks
the case form's fields. The slow run's Enter moves on in the form."""

from cases.invoice_editor_end_form import ANSWER, HELD, QUICK, TABLES, changed_and_left, judge  # noqa: F401


def reach(clerk):
    changed_and_left(clerk, "alt+f", "Programm AUFSTELLUNG beenden.")
