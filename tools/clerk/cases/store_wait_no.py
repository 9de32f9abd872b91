"""Station KASSE books a receipt of article 1020 (menu 1.8, new receipt,
5 pieces) and is held in the middle of its store. This station books a
receipt of article 1120 meanwhile: its store waits for KASSE, and
"Weiter warten?" is answered "Nein". One notice follows, the store's: it
names the receipt, the file waited for and KASSE, and says nothing of it is
changed. An Enter closes it onto the receipts' screen, and no second box
comes. Once KASSE goes on, its receipt alone is stored."""

import time

import clerk as clerks

ANSWER = ["n"]
HELD = True
# Below the header, whose clock goes on.
ROWS = (6, 24)
QUESTION = "Warten auf eine andere Station"
# Where a box of the text screen stands.
BOX = (5, 0, 20, 79)
PGDN = "\x03"
KASSE_KEYS = ["\r", "1", "8", "1", "1020\r", "05032016\r", "5\r", PGDN]


def reach(clerk):
    seen = clerk.seen
    seen["before"] = clerks.records(clerk.table("LZU.DBF"))
    # The receipt typed up to its question while no one holds the receipts.
    clerk.start()
    clerk.walk("1", "8", "1")
    clerk.type("1120")
    clerk.press("Return")
    clerk.type("05032016")
    clerk.press("Return")
    clerk.press("5", "Return")
    clerk.press("Next")
    kasse = seen["kasse"] = clerk.holding("KASSE", KASSE_KEYS, "LZU.DBF", ["j"])
    kasse.held()
    clerk.key("j")
    clerk.window(QUESTION)


def after(clerk, seen):
    if "enter" not in seen:
        # The Enter typed with the answer went with it: a later one closes the box.
        clerk.key("Return")
        seen["enter"] = clerk.settle(before=seen["answered"])
    # Nothing more comes: no second box, no question.
    time.sleep(1.5)
    rest = seen["rest"] = clerk.settle()
    clerk.shot(rest, "rest")
    seen["rest_text"] = rest.text(clerks.cells_box(rest, *BOX))
    seen["kasse"].let_go()
    deadline = time.monotonic() + clerks.PATIENCE
    while seen["kasse"].program.poll() is None and time.monotonic() < deadline:
        time.sleep(0.2)
    seen["after"] = clerks.records(clerk.table("LZU.DBF"))


def judge(run, slow):
    faults = []
    told = run["answered"].text(clerks.cells_box(run["answered"], *BOX))
    for text in ("Zugang zu Artikel 1120", "nicht gespeichert", "LZU", "KASSE", "nichts davon"):
        if text not in told:
            faults.append(f"the store's notice does not say \"{text}\": {told}")
    rest = run["rest_text"]
    for text in ("gespeichert", "gesperrt", "Abgebrochen", "warten"):
        if text in rest:
            faults.append(f"a second box after the notice: {rest}")
    new = [line for line in run["after"] if line not in run["before"]]
    if [line["ART_LEI"] for line in new] != ["1020"]:
        faults.append(f"not KASSE's receipt alone was stored: {new}")
    return faults
