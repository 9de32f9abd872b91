"""LPT1 is the spool command "sleep 600", which reads nothing of its job and
does not end. Menu 2.7 printed: a notice says that the print on LPT1 waits
for the program sleep and since when, its seconds counting up, and keys
typed meanwhile act on nothing. After the patience "Weiter warten?" is
answered "Nein": the command is stopped, and "Nicht gedruckt" names it and
why. An Enter there is "Ja": the list is printed again as asked, its output
choice and range not asked anew, and waits again; given up once more and
answered "Nein", menu 2 stands, and no command the program started is left."""

import time
from pathlib import Path

import clerk as clerks

ANSWER = ["n"]
# Below the header, whose clock goes on.
ROWS = (6, 24)
QUESTION = "Warten auf den Drucker"
# The wait notice's rows of text and its blue; the box that tells the
# print's end; menu 2.
NOTICE = (10, 11, 13, 68)
TOLD = (7, 0, 17, 79)
MENU = (6, 42, 22, 76)
BLUE = (0, 0, 0xAA)
WHITE = (0xFF, 0xFF, 0xFF)


def reach(clerk):
    seen = clerk.seen
    seen["faults"] = []
    (clerk.root / "printer.conf").write_text("LPT1=|sleep 600\n")
    clerk.start()
    clerk.walk("2", "7", "2")
    # The range, every order, a while after the output choice's key, with
    # which an Enter would go; then confirmed.
    time.sleep(clerks.ENTER_WITH_ANSWER_S)
    clerk.key("Return", "Return", "j", gap_ms=300)
    notices = seen["notices"] = [waited(clerk)]
    clerk.shot(notices[0], "notice")
    # Typed during the wait: dropped, not kept for the question or after it.
    clerk.key("Escape", "exclam", "Return")
    for _ in range(2):
        time.sleep(1.1)
        notices.append(clerk.grab())
        if not notice_up(notices[-1]):
            seen["faults"].append(f"the notice was gone {len(notices) - 1} s after it came")
    clerk.window(QUESTION)
    seen["waited_for"] = spoolers(clerk)


def notice_up(screen):
    """The notice's white words on its blue; the screen the print leaves is blue alone."""
    box = clerks.cells_box(screen, *NOTICE)
    return screen.share(BLUE, box) > 0.5 and screen.share(WHITE, box) > 0.01


def waited(clerk):
    """The screen once the notice of the wait is on it."""
    deadline = time.monotonic() + clerks.PATIENCE
    while not notice_up(screen := clerk.grab()):
        if time.monotonic() > deadline:
            raise clerks.Failed("no notice of the wait")
        time.sleep(0.05)
    return screen


def spoolers(clerk):
    """The commands this run's program started that still live, by their ids."""
    found = []
    for process in Path("/proc").iterdir():
        try:
            command = (process / "cmdline").read_bytes().split(b"\0")
            environment = (process / "environ").read_bytes().split(b"\0")
        except (OSError, ValueError):
            continue
        if command[:2] == [b"sleep", b"600"] and f"QIRA_ROOT={clerk.root}".encode() in environment:
            found.append(process.name)
    return found


def after(clerk, seen):
    faults = seen["faults"]
    if not seen["waited_for"]:
        faults.append("no command was seen waited for")
    if set(seen["waited_for"]) & set(spoolers(clerk)):
        faults.append(f"the command given up still lives: {seen['waited_for']}")
    if "enter" not in seen:
        # The Enter typed with the answer went with it: a later one is "Ja".
        clerk.key("Return")
    again = seen["again"] = waited(clerk)
    clerk.shot(again, "printed-again")
    clerk.window(QUESTION)
    clerk.key("n")
    told = clerk.settle(before=again)
    clerk.key("n")
    menu = seen["menu_screen"] = clerk.settle(before=told)
    clerk.shot(menu, "menu")
    seen["menu"] = menu.text(clerks.cells_box(menu, *MENU))
    if spoolers(clerk):
        faults.append(f"commands left after the print was given up: {spoolers(clerk)}")


def judge(run, slow):
    faults = run["faults"] + clerks.wait_told(
        run["notices"], NOTICE, ("Der Druck auf LPT1 wartet auf das Programm sleep", "liest den Auftrag nicht",
                                 "Bitte warten"))
    answered = run["answered"].text(clerks.cells_box(run["answered"], *TOLD))
    for text in ("Nicht gedruckt", "Programm sleep", "abgebrochen", "LPT1", "Nochmal drucken?"):
        if text not in answered:
            faults.append(f"the print's end does not say \"{text}\": {answered}")
    if "Umsatzstatistik" not in run["menu"]:
        faults.append(f"not back at menu 2 after the print was given up: {run['menu']}")
    return faults
