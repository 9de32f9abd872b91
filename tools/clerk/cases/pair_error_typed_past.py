"""Menu 1.7.1, a new article 9876 with an EK-Preis of 100,00 EUR and 500,00
DM, which do not go together; the clerk ends the mask with PgDn and goes on
with Enter in one motion. "EK-Preis hat falsche Werte DM/EUR ! ... Drücken
Sie <Enter> zum Weitermachen !" comes on its own, and the Enter typed with
the PgDn does not close it unseen: it stands until Enter is pressed after a
pause. Nothing is stored."""

import clerk as clerks

ANSWER = ["Return"]
HELD = True
QUICK = False
TABLES = ["ART.DBF"]
PAST = ["Next", "Return"]
# The mask's rows, below the header's clock.
ROWS = (5, 24)


def reach(clerk):
    clerk.start()
    clerk.walk("1", "7", "1")
    for entry in ("9876", "A", "1", "Sarg Eiche", "100,00"):
        clerk.type(entry)
        clerk.press("Return")
    clerk.type("500,00")


def judge(run, slow):
    faults = []
    told = run["asked"].text()
    if "falsche Werte" not in told:
        faults.append(f"the pair error does not stand after the keys typed past it: {told}")
    if any(article["ART_LEI"].strip() == "9876" for article in clerks.records(run["tables"]["ART.DBF"])):
        faults.append("article 9876 is stored")
    return faults
