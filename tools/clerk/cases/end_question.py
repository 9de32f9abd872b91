"""The main menu's end question (Esc) answered "n": the main menu again,
whose light bar stands on menu 1, which an Enter would open."""

ANSWER = ["n"]


def reach(clerk):
    clerk.start()
    clerk.press("Escape")
# Below the header, whose clock goes on.
ROWS = (6, 24)
