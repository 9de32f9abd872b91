"""Station KASSE stores a line of case 199's invoice (menu 1.3, article 1230,
"ende") and is held in the middle of its store. This station opens menu
1.3 meanwhile: within half a second a notice names the file and KASSE, its
seconds count up and it stays on the screen; a "j" and an Enter typed during
the wait act on nothing. After the patience "Weiter warten?" is answered
"Nein": the step is called off and told so, where an Enter closes the box
onto menu 1 as the step found it, and the question does not come back.
Opened again while KASSE still holds, 1.3 goes on by itself once KASSE's
store ends. Only KASSE's line is stored."""

import time

import clerk as clerks

ANSWER = ["n"]
# Below the header, whose clock goes on.
ROWS = (6, 24)
QUESTION = "Warten auf eine andere Station"
# The wait notice's rows of text and its blue; the box that tells the
# step's end; menu 1.
NOTICE = (10, 11, 12, 68)
TOLD = (9, 0, 15, 79)
MENU = (9, 40, 14, 79)
# 1.3's question for the case, and where the notice stood.
GONE_ON = (5, 0, 13, 79)
BLUE = (0, 0, 0xAA)
# From the key to the notice on the screen, at most: the wait is told once
# it has lasted 0.3 s; the rest is the sanitizer build opening 1.3 and
# painting, and the X server, on a machine that others share.
NOTICE_S = 0.8
KASSE_KEYS = ["\r", "1", "3", "199\r", "j", "1230\r", "j"]


def reach(clerk):
    seen = clerk.seen
    seen["faults"] = []
    seen["before"] = clerks.records(clerk.table("AUFTR.DBF"))
    kasse = seen["kasse"] = clerk.holding("KASSE", KASSE_KEYS, "AUFTR.DBF", ["ende\r"])
    clerk.start()
    clerk.walk("1")
    kasse.held()
    notices = seen["notices"] = [open_invoices(clerk)]
    clerk.shot(notices[0], "notice")
    # Typed during the wait: dropped, not kept for the question or after it.
    clerk.key("j", "Return")
    for _ in range(2):
        time.sleep(1.1)
        notices.append(clerk.grab())
        if not notice_up(notices[-1]):
            seen["faults"].append(f"the notice was gone {len(notices) - 1} s after it came")
    clerk.window(QUESTION)


def notice_up(screen):
    return screen.share(BLUE, clerks.cells_box(screen, *NOTICE)) > 0.5


def open_invoices(clerk):
    """Opens 1.3 while KASSE holds; the screen once the notice is on it."""
    clerk.key("3")
    pressed = time.monotonic()
    while True:
        screen = clerk.grab()
        took = time.monotonic() - pressed
        if notice_up(screen):
            break
        if took > clerks.PATIENCE:
            raise clerks.Failed("no notice of the wait")
        time.sleep(0.02)
    if took > NOTICE_S:
        clerk.seen["faults"].append(f"the notice came {took:.2f} s after the key")
    return screen


def after(clerk, seen):
    faults = seen["faults"]
    if "enter" not in seen:
        # The Enter typed with the answer went with it: a later one closes the box.
        clerk.key("Return")
        seen["enter"] = clerk.settle(before=seen["answered"])
    # The question does not come back, nor the notice.
    time.sleep(1.5)
    menu = clerk.settle()
    if menu.differing(seen["enter"], clerks.rows_box(menu, *ROWS)) > clerks.CARET:
        faults.append("the screen changed after the step was called off")
    seen["menu"] = menu.text(clerks.cells_box(menu, *MENU))
    # Again, and KASSE's store ends during the wait: 1.3 goes on by itself.
    open_invoices(clerk)
    time.sleep(1)
    seen["kasse"].let_go()
    gone_on = clerk.settle(before=clerk.grab())
    clerk.shot(gone_on, "gone-on")
    seen["gone_on"] = gone_on.text(clerks.cells_box(gone_on, *GONE_ON))
    # This station went on: KASSE's store is through.
    seen["tables"] = {"AUFTR.DBF": clerk.table("AUFTR.DBF")}


def judge(run, slow):
    faults = run["faults"] + clerks.wait_told(run["notices"], NOTICE, ("XAUFAUF.NTX", "Station KASSE", "Bitte warten"))
    answered = run["answered"].text(clerks.cells_box(run["answered"], *TOLD))
    if "Der Schritt ist abgebrochen." not in answered:
        faults.append(f"the step's end is not told: {answered}")
    if "Rechnung (Eigenleistungen 1)" not in run["menu"] or "warten" in run["menu"]:
        faults.append(f"not back at menu 1 after the step was called off: {run['menu']}")
    if "Bitte Auftr-Nr eingeben" not in run["gone_on"] or "warten" in run["gone_on"]:
        faults.append(f"1.3 did not go on by itself once KASSE's store ended: {run['gone_on']}")
    stored = clerks.records(run["tables"]["AUFTR.DBF"])
    new = [line for line in stored if line not in run["before"]]
    if len(stored) != len(run["before"]) + 1 or [(line["AUFTRNR"], line["ZUGR_Z_ST"]) for line in new] != [("199", "1230")]:
        faults.append(f"not KASSE's line alone was stored: {new}")
    return faults
