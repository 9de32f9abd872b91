"""Menu 1.1's "L  Löschen (alt)", case 198, "Soll dieser Satz gelöscht
werden ?" answered "j" and the last warning answered "n" right after it, 20
and 40 ms later: a key that calls the deletion off acts at once, and the
Enter typed with it goes with it. Case 198 stays, and the prompt for the
next case stands, where an Enter shows nothing new."""

import clerk as clerks
from cases import deletion_question

ANSWER = ["j", "n"]
TABLES = ["BEST.DBF"]
ENTER_SHOWS = False
# Below the frame's head, whose clock ticks.
ROWS = (4, 24)


def reach(clerk):
    deletion_question.reach(clerk, "198")


def judge(run, slow):
    faults = []
    if not any(case["AUFTRNR"].strip() == "198" for case in clerks.records(run["tables"]["BEST.DBF"])):
        faults.append("case 198 was deleted")
    warning = run["answered"].text(clerks.rows_box(run["answered"], 18, 19))
    if "Taste" in warning:
        faults.append(f"the warning still stands: {warning}")
    return faults
