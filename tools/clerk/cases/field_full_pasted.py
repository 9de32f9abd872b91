"""The case form's Vorname, "Bauunternehmen " typed and "Stahlbau Rheydt
GmbH", copied from Name, pasted behind it with Ctrl+V: of its 20 letters
the 13 that fit the 28 places go in, "Bauunternehmen Stahlbau Rhey", and
"Feld voll: höchstens 28 Zeichen." names the "dt GmbH" left out. OK by
Enter, or an Enter held down, leaves the field as it stands; the slow run's
Enter then moves on to Geb.-Name."""

import clerk as clerks

ANSWER = ["Return"]
HELD = True
QUICK = False


def reach(clerk):
    clerk.case_form()
    clerk.walk("Return", "Return")
    clerk.type("Stahlbau Rheydt GmbH")
    clerk.press("shift+Home")
    clerk.key("ctrl+c")
    clerk.press("Return")
    clerk.type("Bauunternehmen ")
    clerk.key("ctrl+v")


# The box over the middle of the form, and the deceased's first name with
# its caption, in shares of the screen.
BOX = (0.41, 0.39, 0.63, 0.46)
FIELD = (0.0, 0.2, 0.31, 0.236)


def judge(run, slow):
    faults = []
    told = run["asked"].text(clerks.shares_box(run["asked"], *BOX))
    if "Feld voll" not in told or "28 Zeichen" not in told or "dt GmbH" not in told:
        faults.append(f"the box does not tell the full field and the \"dt GmbH\" left out: {told}")
    if "Feld voll" in run["answered"].text(clerks.shares_box(run["answered"], *BOX)):
        faults.append("the box stays")
    if "enter" in run:
        kept = run["enter"].text(clerks.shares_box(run["enter"], *FIELD))
        if "Bauunternehmen Stahlbau Rhey" not in kept:
            faults.append(f"the field does not keep \"Bauunternehmen Stahlbau Rhey\": {kept}")
    return faults
