"""The case form's Vorname, "Bauunternehmen " typed and "Stahlbau Rheydt
GmbH", copied from Name, pasted behind it with Ctrl+V: of its 20 letters
the 13 that fit the 28 places go in, "Bauunternehmen Stahlbau Rhey", and
"Feld voll: höchstens 28 Zeichen." names the "dt GmbH" left out. OK by
Enter, or an Enter held down, leaves the field as it stands; the slow run's
Enter then moves on to Geb.-Name."""

from cases.field_full_typed import told_full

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


# The deceased's first name with its caption, in shares of the screen.
FIELD = (0.0, 0.2, 0.31, 0.236)


def judge(run, slow):
    return told_full(run, "dt GmbH", FIELD, "Bauunternehmen Stahlbau Rhey")
