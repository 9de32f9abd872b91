"""Menu 1.1's "L  Löschen (alt)", case 199 shown over two pages, "Soll dieser
Satz gelöscht werden ?" answered "j": the last warning asks for the J key,
and any other key, an Enter too, would call the deletion off."""

ANSWER = ["j"]
TABLES = ["BEST.DBF"]


def reach(clerk):
    clerk.start()
    clerk.walk("1", "1", "L")
    clerk.type("199")
    clerk.walk("Return", "Return")
