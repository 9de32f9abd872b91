"""The case form's Shift+F12, "Funktion Auftrag fernlöschen!" answered by
Enter on OK: "Zur Sicherheit nochmal bestätigen:" stands, the last warning
before the deletion goes to every site. Held down, the Enter answers the
first box alone; a second Enter 20 or 400 ms after the first comes before
the warning can have been read and leaves it standing too. Case 1's names
stay as they were; the slow run's Enter, 1.5 s later, marks them."""

import clerk as clerks

ANSWER = ["Return"]
HELD = True
HESITANT_MS = [400]
TABLES = ["BEST.DBF"]


def reach(clerk):
    clerk.case_form()
    clerk.press("shift+F12")


def judge(run, slow):
    marked = [case["NAME"] for case in clerks.records(run["tables"]["BEST.DBF"]) if case["NAME"].startswith("#")]
    return [f"names marked deleted: {marked}"] if marked else []
