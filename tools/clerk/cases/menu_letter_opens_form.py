"""Menu 1.1's letter N opens the graphical case form, its focus on Berater;
an Enter would move it to Anrede."""

ANSWER = ["N"]


def reach(clerk):
    clerk.start()
    clerk.walk("1", "1")
