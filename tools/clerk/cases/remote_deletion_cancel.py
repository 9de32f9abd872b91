"""The case form's Shift+F12, "Funktion Auftrag fernlöschen!" answered by
Enter, and the last warning "Zur Sicherheit nochmal bestätigen:" left by Esc
40 ms later, long before it could have been read: a key that calls the
deletion off acts at once. The form stands as before, case 1's names stay;
the slow run's Enter, 1.5 s later, moves on in the form."""

import clerk as clerks

ANSWER = ["Return", "Escape"]
HELD = True
QUICK = False
TABLES = ["BEST.DBF"]


def reach(clerk):
    clerk.case_form()
    clerk.behind()
    clerk.press("shift+F12")


def judge(run, slow):
    marked = [case["NAME"] for case in clerks.records(run["tables"]["BEST.DBF"]) if case["NAME"].startswith("#")]
    return clerks.behind_kept(run) + ([f"names marked deleted: {marked}"] if marked else [])
