"""Two stations on case 1, each in the case form of menu 1.1's "N": the first
stores "Maurer" as the profession while the second has
typed "Schreiner" there; the second's PgDn asks whether its value stands,
answered "n". The other station's value stands; the second form moves on to
the next case, where an Enter would move its focus."""

import clerk as clerks

ANSWER = ["n"]
TABLES = ["BEST.DBF"]
# Down from Berater to Beruf.
TO_PROFESSION = ["Down"] * 7


def reach(clerk):
    for station in (1, 2):
        clerk.case_form()
        clerk.walk(*TO_PROFESSION)
    clerk.type("Schreiner")
    clerk.focus(1)
    clerk.type("Maurer")
    clerk.press("Next")
    clerk.focus(2)
    clerk.press("Next")


def judge(fast, slow):
    stood = [clerks.records(seen["tables"]["BEST.DBF"])[0]["BERUF"] for seen in (fast, slow)]
    return [] if stood == ["Maurer", "Maurer"] else [f"the profession stored is {stood}, not the other station's"]
