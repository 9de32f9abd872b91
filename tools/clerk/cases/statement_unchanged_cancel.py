"""The case form's cost statement (Alt+F), its focus moved to the first
line's first text, left by Esc with nothing changed: "Programm AUFSTELLUNG
beenden." answered "a" keeps the statement as it stood, its focus in the
text, where the slow run's Enter moves on to the second; nothing is
written."""

import clerk as clerks
from cases.invoice_editor_unchanged_no import HELD, TABLES, left_unchanged, nothing_written  # noqa: F401

ANSWER = ["a"]


def reach(clerk):
    left_unchanged(clerk, "alt+f", "Programm AUFSTELLUNG beenden.", "Tab")


def judge(run, slow):
    return nothing_written(run) + clerks.behind_kept(run)
