"""The case form's invoice editor (Alt+H), its focus moved to the first
line's text, left by Esc with nothing changed: "Programm RECHNUNG beenden."
answered "a" keeps the editor as it stood, its focus in the text, where the
slow run's Enter moves on to the amount; nothing is written."""

import clerk as clerks
from cases.invoice_editor_unchanged_no import HELD, TABLES, left_unchanged, nothing_written  # noqa: F401

ANSWER = ["a"]


def reach(clerk):
    left_unchanged(clerk, "alt+h", "Programm RECHNUNG beenden.", "Tab")


def judge(run, slow):
    return nothing_written(run) + clerks.behind_kept(run)
