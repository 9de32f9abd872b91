"""Menu 1.8.1, a stock receipt of article 1230: its Anzahl, three places
without decimals, refuses "2,5" as no whole number and "1x0" as no number,
and takes "10,00" as 10; "Alle Eingaben O.K. ?" answered "j" stores the
receipt of 10 and adds 10 to the article's stock; 1.8.1 asks for the next
article number, where an Enter alone changes nothing."""

import clerk as clerks

ANSWER = ["j"]
TABLES = ["LZU.DBF", "ART.DBF"]
ENTER_SHOWS = False
# The receipt's rows, below the header's clock.
MASK = ROWS = (5, 24)
REFUSED = {"2,5": "\"2,5\" ist keine ganze Zahl.", "1x0": "\"1x0\" ist keine Zahl."}


def reach(clerk):
    seen = clerk.seen
    seen["stock"] = stock(clerk.table("ART.DBF"))
    seen["receipts"] = clerks.records(clerk.table("LZU.DBF"))
    seen["refusals"] = {}
    clerk.start()
    clerk.walk("1", "8", "1")
    clerk.type("1230")
    clerk.press("Return")
    clerk.type("15122026")
    clerk.press("Return")
    seen["faults"] = []
    for typed in REFUSED:
        clerk.type(typed)
        told = clerk.settle()
        seen["refusals"][typed] = told.text(clerks.rows_box(told, 0, 1))
        # Refused, the field keeps the focus: its Enter moves on to nothing.
        clerk.key("Return")
        if clerk.settle().differing(told, clerks.rows_box(told, *MASK)) > clerks.CARET:
            seen["faults"].append(f"the Enter after \"{typed}\" moved on")
    clerk.type("10,00")
    clerk.walk("Return")
    clerk.type("5")
    clerk.walk("Return", "Return")


def stock(dump):
    return next(float(article["BESTAND"]) for article in clerks.records(dump) if article["ART_LEI"].strip() == "1230")


def judge(run, slow):
    faults = run["faults"] + [f"\"{typed}\" was not refused with {message}: {run['refusals'][typed]}"
              for typed, message in REFUSED.items() if message not in run["refusals"][typed]]
    new = [receipt for receipt in clerks.records(run["tables"]["LZU.DBF"]) if receipt not in run["receipts"]]
    if [(receipt["ART_LEI"].strip(), float(receipt["ANZ"])) for receipt in new] != [("1230", 10)]:
        faults.append(f"the receipts stored are {new}, not one of 10 of article 1230")
    if stock(run["tables"]["ART.DBF"]) != run["stock"] + 10:
        faults.append(f"the stock of article 1230 went from {run['stock']} to {stock(run['tables']['ART.DBF'])}")
    return faults
