"""The case form's Esc, "Programm sofort beenden." answered "n": the form
closes, menu 1.1's box is behind it, where an Enter would choose
"1 Anlegen (alt)"."""

ANSWER = ["n"]


def reach(clerk):
    clerk.case_form()
    clerk.press("Escape")
# Below the header, whose clock goes on.
ROWS = (6, 24)
