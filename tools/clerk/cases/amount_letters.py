"""Menu 1.7.1, a new article 9876: "12ab" slips into its EK-Preis. The field
shows the letters as typed and the head says that "12ab" is no number;
"1380,00" typed on stands after them. The clerk's next keys, typed in one
motion (Enter, Enter, "2890,00" meant for the VK-Preis, Enter, Enter, "3"
for the VAT key), meet the first Enter refused: they go, and the mask stays
as it stood. Typed over, the EK-Preis takes 1380,00, the VK-Preis 2890,00
and the VAT key 3; "Alle Eingaben O.K. ?" answered "j" stores the article
with them."""

import clerk as clerks

ANSWER = ["j"]
TABLES = ["ART.DBF"]
# 1.7.1 asks for the next article number, where an Enter alone changes nothing.
ENTER_SHOWS = False
# The mask's rows, below the header's clock.
MASK = ROWS = (5, 24)
# The EK-Preis: its eight cells on row 11 from column 20.
EK = (11, 20, 11, 27)
# What the head says after each part typed into the EK-Preis.
TOLD = {"12ab": "\"12ab\" ist keine Zahl.", "1380,00": "\"12ab1380,00\" ist keine Zahl."}
# What the field shows of it: the text as typed, its end in sight.
SHOWN = {"12ab": "12ab", "1380,00": "1380,00"}
AHEAD = ["Return", "Return", "2", "8", "9", "0", "comma", "0", "0", "Return", "Return", "3", "Return"]


def reach(clerk):
    seen = clerk.seen
    seen["told"], seen["shown"] = {}, {}
    clerk.start()
    clerk.walk("1", "7", "1")
    for entry in ("9876", "A", "1", "Sarg Eiche"):
        clerk.type(entry)
        clerk.press("Return")
    for typed in TOLD:
        clerk.type(typed)
        screen = clerk.settle()
        clerk.shot(screen, typed)
        seen["told"][typed] = screen.text(clerks.rows_box(screen, 0, 1))
        seen["shown"][typed] = screen.text(clerks.cells_box(screen, *EK))
    # In one motion, all of them pressed before the refusal of the first Enter could be seen.
    clerk.key_at_once(*AHEAD)
    ahead = clerk.settle()
    clerk.shot(ahead, "typed-ahead")
    seen["ahead moved"] = ahead.differing(screen, clerks.rows_box(ahead, *MASK))
    seen["ahead told"] = ahead.text(clerks.rows_box(ahead, 0, 1))
    clerk.type("1380,00")
    clerk.walk("Return", "Return")
    clerk.type("2890,00")
    clerk.walk("Return", "Return")
    clerk.type("3")
    # The rest of the mask as it stands; the pairs are checked, then the question.
    clerk.press("Next")


def judge(run, slow):
    faults = [f"after \"{typed}\" the head does not say {told}: {run['told'][typed]}"
              for typed, told in TOLD.items() if told not in run["told"][typed]]
    faults += [f"after \"{typed}\" the EK-Preis does not show {shown}: {run['shown'][typed]}"
               for typed, shown in SHOWN.items() if shown not in run["shown"][typed]]
    if run["ahead moved"] > clerks.CARET:
        faults.append(f"the keys typed ahead of the refused Enter changed the mask in {run['ahead moved']} pixels")
    if TOLD["1380,00"] not in run["ahead told"]:
        faults.append(f"the refusal does not stand after the keys typed ahead: {run['ahead told']}")
    article = next((article for article in clerks.records(run["tables"]["ART.DBF"])
                    if article["ART_LEI"].strip() == "9876"), None)
    stored = article and (float(article["EK_PREISEU"]), float(article["VK_PREISEU"]), article["MWST_SCHL"].strip())
    if stored != (1380.0, 2890.0, "3"):
        faults.append(f"article 9876 is stored with EK, VK and VAT key {stored}, not 1380.00, 2890.00 and 3")
    return faults
