"""Two stations on case 1, each in the case form of menu 1.1's "N": the first
stores "Bstadt" and "Weber" as town and profession while the second has
typed "Astadt" and "Tischler" there; the second's PgDn asks for each field
whether its value stands. Enter held down at the first question answers it
alone, "Ja": the second question stands, and the other station's values
stay stored until it is answered."""

import clerk as clerks

ANSWER = ["Return"]
HELD = True
QUICK = False
TABLES = ["BEST.DBF"]
# Down from Berater to PLZ/Ort; Beruf is the next field.
TO_TOWN = ["Down"] * 6


def reach(clerk):
    for station in (1, 2):
        clerk.case_form()
        clerk.walk(*TO_TOWN)
    typed(clerk, "Astadt", "Tischler")
    clerk.focus(1)
    typed(clerk, "Bstadt", "Weber")
    clerk.press("Next")
    clerk.focus(2)
    clerk.press("Next")


def typed(clerk, town, profession):
    clerk.type(f"37412 {town}")
    clerk.press("Down")
    clerk.type(profession)


def judge(run, slow):
    case = clerks.records(run["tables"]["BEST.DBF"])[0]
    stored = [case["PLZ_ORT"].strip(), case["BERUF"].strip()]
    return [] if stored == ["37412 Bstadt", "Weber"] else [f"town and profession stored are {stored}"]
