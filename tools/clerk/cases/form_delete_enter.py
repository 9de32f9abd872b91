"""The case form's Shift+Del, the deletion question answered by Enter held
down on its default button, "Abbrechen": the form stays on Berater, the
repeats of the Enter do not walk its fields. The slow run's Enter moves on
to Anrede."""

from cases.form_delete_cancel import reach  # noqa: F401 - the same way to the question

ANSWER = ["Return"]
HELD = True
QUICK = False
