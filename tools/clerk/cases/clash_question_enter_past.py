"""Two stations on case 1, each in the case form of menu 1.1's "N": the first
stores "Schmied" as the profession while the second has typed "Tischler"
there. The second's clerk presses PgDn and Enter in one motion: the question
whether "Tischler" stands comes on its own, and the Enter does not take its
default "Ja" unseen. Answered "n" after a pause, the other station's
"Schmied" stays."""

import clerk as clerks
from cases.clash_question_typed_past import asked, both_typed

ANSWER = ["n"]
# The answer's Enter typed with it is the plain clash case's: here the keys
# typed past the question are.
QUICK = False
TABLES = ["BEST.DBF"]
PAST = ["Next", "Return"]


def reach(clerk):
    both_typed(clerk, "Schmied")


def judge(run, slow):
    stood = clerks.records(run["tables"]["BEST.DBF"])[0]["BERUF"].strip()
    return asked(run) + ([] if stood == "Schmied" else [f"the profession stored is {stood}, not \"Schmied\""])
