"""Menu 1.7.1, a new article 9877: its EK-Preis has five places before the
comma, and the sixth digit of "123456" is refused at its key: the head names
the 6 and the 12345 the field holds, which has room for only 5 places before
the comma, and the field shows 12345 with its decimals blank, no digit run
into them. Its Umsatz, seven places, refuses the eighth digit of "12345678"
and takes the ",00" typed after it. "Alle Eingaben O.K. ?" answered "j" stores the article with what
the fields showed: 12345.00 and 1234567.00."""

import clerk as clerks

ANSWER = ["j"]
TABLES = ["ART.DBF"]
# 1.7.1 asks for the next article number, where an Enter alone changes nothing.
ENTER_SHOWS = False
# The mask's rows, below the header's clock.
MASK = ROWS = (5, 24)
# The leading side's cells of the EK-Preis (8) and of the Umsatz (10).
EK = (11, 20, 11, 27)
TURNOVER = (14, 20, 14, 29)
# What the head says, and the field shows, once the digit too many was typed.
TOLD = {"EK": "\"6\" zu \"12345\": nur 5 Vorkommastellen.", "Umsatz": "\"8\" zu \"1234567\": nur 7 Vorkommastellen."}
SHOWN = {"EK": "12345.", "Umsatz": "1234567."}


def look(clerk, name, cells):
    screen = clerk.settle()
    clerk.shot(screen, name)
    clerk.seen["told"][name] = screen.text(clerks.rows_box(screen, 0, 3))
    clerk.seen["shown"][name] = screen.text(clerks.cells_box(screen, *cells))


def reach(clerk):
    seen = clerk.seen
    seen["told"], seen["shown"] = {}, {}
    clerk.start()
    clerk.walk("1", "7", "1")
    for entry in ("9877", "A", "1", "Sarg Eiche"):
        clerk.type(entry)
        clerk.press("Return")
    clerk.type("123456")
    look(clerk, "EK", EK)
    # The EK-Preis and its other side, the VK-Preis and its other side, the VAT key.
    clerk.walk("Return", "Return")
    clerk.type("2890,00")
    clerk.walk("Return", "Return")
    clerk.type("3")
    clerk.walk("Return")
    clerk.type("12345678")
    look(clerk, "Umsatz", TURNOVER)
    clerk.type(",00")
    # The rest of the mask as it stands; the pairs are checked, then the question.
    clerk.press("Next")


def judge(run, slow):
    faults = [f"after the digit too many in the {name} the head does not say {told}: {run['told'][name]}"
              for name, told in TOLD.items() if told not in run["told"][name]]
    faults += [f"after the digit too many the {name} does not show {shown}: {run['shown'][name]}"
               for name, shown in SHOWN.items() if shown not in run["shown"][name].replace(" ", "")]
    article = next((article for article in clerks.records(run["tables"]["ART.DBF"])
                    if article["ART_LEI"].strip() == "9877"), None)
    stored = article and (float(article["EK_PREISEU"]), float(article["VK_PREISEU"]), float(article["UMSATZEU"]))
    if stored != (12345.0, 2890.0, 1234567.0):
        faults.append(f"article 9877 is stored with EK, VK and Umsatz {stored}, not 12345.00, 2890.00 and 1234567.00")
    return faults
