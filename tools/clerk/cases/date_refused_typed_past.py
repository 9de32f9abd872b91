"""The case form's Geburtsdatum of case 1 typed over with "1812201", a digit
short; the clerk goes on in one motion, Tab and "Hamm" with Enter for the
next field. The date is refused on its own, "Eingabe nicht übernommen ...
18.12.201 ist kein gültiges Datum.", and nothing typed on past it answers
the box or lands anywhere: the box stands until OK is pressed after a pause,
and the birth date stored stays 19.12.1953."""

import clerk as clerks
from cases.clash_question import TO_PROFESSION

ANSWER = ["Return"]
HELD = True
QUICK = False
TABLES = ["BEST.DBF"]
PAST = ["Tab", "h", "a", "m", "m", "Return"]
# Where the box stands, over the middle of the form, in shares of the screen.
BOX = (0.25, 0.3, 0.75, 0.55)


def reach(clerk):
    clerk.case_form()
    # From Beruf on to geb.
    clerk.walk(*TO_PROFESSION, "Down")
    clerk.type("1812201")


def judge(run, slow):
    faults = []
    told = run["asked"].text(clerks.shares_box(run["asked"], *BOX))
    if "kein gültiges Datum" not in told:
        faults.append(f"the refusal does not stand after the keys typed past it: {told}")
    case = clerks.records(run["tables"]["BEST.DBF"])[0]
    if (case["GEB_DATUM"], case["GEB_IN"]) != ("19.12.1953", "Quellbrunn"):
        faults.append(f"birth date and place stored are {case['GEB_DATUM']}, {case['GEB_IN']}")
    return faults
