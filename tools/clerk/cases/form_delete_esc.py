"""The case form's Shift+Del, the deletion question left by Esc held down:
the form stays open on Berater, and the repeats of the Esc do not ask the
form's end question behind it. The slow run's Enter moves on to Anrede."""

from cases.form_delete_cancel import reach  # noqa: F401 - the same way to the question

ANSWER = ["Escape"]
HELD = True
QUICK = False
