"""LPT1 is a spool command that reads its job and fails. Menu 2.7 printed,
"Alle Eingaben O.K.?" answered "j" and Esc typed with it: "Nicht gedruckt:
Programm endete mit Status 1 ... Nochmal drucken?" comes on its own, and the
Esc does not answer it unseen: it stands until it is answered after a pause,
"n", and menu 2 stands again."""

import time

import clerk as clerks
from cases.print_spool_wait import MENU, TOLD

ANSWER = ["n"]
# Below the header, whose clock goes on.
ROWS = (6, 24)
PAST = ["j", "Escape"]


def reach(clerk):
    (clerk.root / "printer.conf").write_text('LPT1=|sh -c "cat >/dev/null; exit 1"\n')
    clerk.start()
    clerk.walk("2", "7", "2")
    # The range, every order, a while after the output choice's key, with
    # which an Enter would go.
    time.sleep(clerks.ENTER_WITH_ANSWER_S)
    clerk.key("Return", "Return", gap_ms=300)
    clerk.settle()


def judge(run, slow):
    faults = []
    told = run["asked"].text(clerks.cells_box(run["asked"], *TOLD))
    for text in ("Nicht gedruckt", "Status 1", "Nochmal drucken?"):
        if text not in told:
            faults.append(f"the print's failure does not stand after the Esc typed past it: \"{text}\" not in {told}")
    menu = run["answered"].text(clerks.cells_box(run["answered"], *MENU))
    if "Umsatzstatistik" not in menu:
        faults.append(f"not back at menu 2 after the answer: {menu}")
    return faults
