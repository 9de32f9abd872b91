"""Menu 1.3, case 199's invoice of own services, article 1230 typed as a new
line, its "(j/n)" answered "j": the line is stored and the editor waits for
the next article number, where an Enter would act."""

ANSWER = ["j"]
TABLES = ["AUFTR.DBF"]


def reach(clerk):
    clerk.start()
    clerk.walk("1", "3")
    clerk.type("199")
    clerk.walk("Return", "j")
    clerk.type("1230")
    clerk.press("Return")
