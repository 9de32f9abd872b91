"""The start dialog's Enter held down on "Lokaler Betrieb": the next two
weeks' appointments stand as they came; the repeats of the Enter do not
pass them on to the main menu. The slow run's Enter does."""

ANSWER = ["Return"]
HELD = True
QUICK = False


def reach(clerk):
    clerk.launch()
