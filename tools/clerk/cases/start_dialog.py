"""The start dialog's "l": the program works locally and first shows the
next two weeks' appointments, where an Enter goes on to the main menu. The
Enter typed with the "l" goes with it, and the "l" held down answers the
dialog alone: the list stands as it came."""

ANSWER = ["l"]
HELD = True


def reach(clerk):
    clerk.launch()
