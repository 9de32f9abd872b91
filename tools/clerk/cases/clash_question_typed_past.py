"""Two stations on case 1, each in the case form of menu 1.1's "N": the first
stores "Weber" as the profession while the second has typed "Tischler"
there. The second's clerk presses PgDn and types on, "neu", as if already in
the next case: the question whether "Tischler" stands comes on its own and
none of those keys answers it, its "n" no Nein. Answered "j" after a pause,
"Tischler" is stored; the second form moves on to the next case."""

import clerk as clerks
from cases.clash_question import TO_PROFESSION

ANSWER = ["j"]
# The answer's Enter typed with it is the plain clash case's: here the keys
# typed past the question are.
QUICK = False
TABLES = ["BEST.DBF"]
PAST = ["Next", "n", "e", "u"]


def reach(clerk):
    both_typed(clerk, "Weber")


def both_typed(clerk, theirs):
    """Both stations on case 1's profession: the second has typed "Tischler",
    the first stores `theirs`; the keyboard is the second's again."""
    for station in (1, 2):
        clerk.case_form()
        clerk.walk(*TO_PROFESSION)
    clerk.type("Tischler")
    clerk.focus(1)
    clerk.type(theirs)
    clerk.press("Next")
    clerk.focus(2)


def asked(run):
    """Faults when the question does not stand after the keys typed past it."""
    told = run["asked"].text()
    return [] if "anderer Station" in told else [f"the question does not stand: {told}"]


def judge(run, slow):
    stood = clerks.records(run["tables"]["BEST.DBF"])[0]["BERUF"].strip()
    return asked(run) + ([] if stood == "Tischler" else [f"the profession stored is {stood}, not \"Tischler\""])
