"""The case form's Name, a firm typed longer than its 28 places: the field
takes "Stahlbau Rheydt GmbH & Co. K", and the "G" it cannot take brings
"Feld voll: höchstens 28 Zeichen." with what was left out. OK by Enter, or
an Enter held down, leaves the field as it stands, the focus in it; the
slow run's Enter then moves on to Vorname."""

import clerk as clerks

ANSWER = ["Return"]
HELD = True
QUICK = False


def reach(clerk):
    clerk.case_form()
    # Berater, Anrede, then the deceased's name.
    clerk.walk("Return", "Return")
    clerk.type("Stahlbau Rheydt GmbH & Co. KG")


# Where the box stands, over the middle of the form, and the deceased's name
# with its caption, in shares of the screen.
BOX = (0.41, 0.39, 0.63, 0.46)
FIELD = (0.0, 0.16, 0.31, 0.195)


def told_full(run, left_out, field, kept):
    """Faults when the box does not tell the full field and `left_out`, when
    it stays after the answer, or when the slow run's Enter finds `field`
    without `kept`."""
    faults = []
    told = run["asked"].text(clerks.shares_box(run["asked"], *BOX))
    if "Feld voll" not in told or "28 Zeichen" not in told or left_out not in told:
        faults.append(f"the box does not tell the full field and {left_out}: {told}")
    if "Feld voll" in run["answered"].text(clerks.shares_box(run["answered"], *BOX)):
        faults.append("the box stays")
    # Left by the slow run's Enter, the field shows its text plain.
    if "enter" in run:
        shown = run["enter"].text(clerks.shares_box(run["enter"], *field))
        if kept not in shown:
            faults.append(f"the field does not keep \"{kept}\": {shown}")
    return faults


def judge(run, slow):
    return told_full(run, '"G"', FIELD, "Stahlbau Rheydt GmbH & Co. K")
