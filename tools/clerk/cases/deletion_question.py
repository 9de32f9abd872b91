"""Menu 1.1's "L  Löschen (alt)", case 199 shown over two pages, "Soll dieser
Satz gelöscht werden ?" answered "j": the last warning asks for the J key,
and any other key, an Enter too, would call the deletion off. The "j" held
down answers the question alone: its repeats do not answer the warning, and
case 199 stays."""

ANSWER = ["j"]
HELD = True
TABLES = ["BEST.DBF"]


def reach(clerk, case="199"):
    clerk.start()
    clerk.walk("1", "1", "L")
    clerk.type(case)
    clerk.walk("Return", "Return")
