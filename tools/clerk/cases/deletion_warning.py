"""Menu 1.1's "L  Löschen (alt)", case 198, "Soll dieser Satz gelöscht
werden ?" answered "j" and the "J" that the last warning asks for typed
right after it, 20 and 400 ms later: the warning is read before it is
answered, so it takes no key pressed within a second after it came. It
stays, and case 198 with it; an Enter pressed later calls the deletion off."""

import clerk as clerks
from cases import deletion_question

ANSWER = ["j", "J"]
HESITANT_MS = [400]
TABLES = ["BEST.DBF"]


def reach(clerk):
    deletion_question.reach(clerk, "198")


def judge(run, slow):
    kept = any(case["AUFTRNR"].strip() == "198" for case in clerks.records(run["tables"]["BEST.DBF"]))
    return [] if kept else ["case 198 was deleted"]
