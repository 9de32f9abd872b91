"""Two stations on case 1, each in the case form of menu 1.1's "N": the first
stores "Schmied" as the profession while the second has typed "Tischler"
there. The second's clerk presses PgDn and Enter in one motion: the question
whether "Tischler" stands comes on its own, and the Enter does not take its
default "Ja" unseen. Answered "n" after a pause, the other station's
"Schmied" stays."""

import clerk as clerks
from cases.clash_question import TO_PROFESSION
from cases.clash_question_typed_past import asked

ANSWER = ["n"]
TABLES = ["BEST.DBF"]
PAST = ["Next", "Return"]


def reach(clerk):
    for station in (1, 2):
        clerk.case_form()
        clerk.walk(*TO_PROFESSION)
    clerk.type("Tischler")
    clerk.focus(1)
    clerk.type("Schmied")
    clerk.press("Next")
    clerk.focus(2)


def judge(run, slow):
    stood = clerks.records(run["tables"]["BEST.DBF"])[0]["BERUF"].strip()
    return asked(run) + ([] if stood == "Schmied" else [f"the profession stored is {stood}, not \"Schmied\""])
