/*
 * Describes the invoice to a health insurer as data and leaves asking, confirming and printing to
 * runForm. The presets fill variables t1 to t10, the lines offer them for editing in two reads
 * with the sum worked out in between, and the side prints them. These parts meet only through the
 * variables' names, so a renamed one has to change in each of them.
 */
#include "forms/forms.h"
#include "forms/internal/form_frame.h"
#include "forms/internal/working_values.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/expr/conversions.h"
#include "shell/settings.h"

namespace forms {

namespace {

using namespace rt::literals;

rt::Value amount(double value) { return rt::Value::number(value, 10, 2); }

// Amounts print right-aligned from their column as Str(x, 15, 2), a total
// typed by hand as typed: so wide that the largest amount begins after the
// currency that ends the text before it, three columns on.
PrintedValue printedAmount(int row, int column, std::string name) {
  // The value is looked up when the sheet prints, not when FOKK builds the list, as the amounts
  // are not yet entered then. The name is captured by copy because the lambda outlives this call.
  // From column 60, 2835 fills columns 60 to 74 with eight blanks and "2835.00".
  return {row, column, [name] { return rt::Value(rt::expr::str(rt::memvars().get(name).numberWithFormat(), 15, 2)); }};
}

}  // namespace

void FOKK(std::string_view cAuf) {
  FormSpec form;
  form.title = "Rechnung Krankenkasse";
  form.headBlanks = " ";
  form.mask = "1000100";
  form.pick = InsurerPick::KeepValues;
  form.presets = [] {
    const std::string currency = shell::settingText(shell::var::w_g);
    assign("t1", rt::today());
    assign("t2", "Sterbefall: " + nameLine("VORNAME", "NAME") + blanks(10));
    assign("t3", "Anläßlich der Bestattung sind folgende Kosten entstanden:"_cp850);
    assign("t4", std::string("Sarg, Decke, Kleidung, Überführung zum Friedhof      "_cp850) + currency);
    assign("t5", amount(0));
    assign("t6", std::string("Grab, Grabbereitung, Hallengebühren, Dekoration      "_cp850) + currency);
    assign("t7", amount(0));
    assign("t8", blanks(39) + "Gesamtsumme   " + currency);
    assign("t9", amount(0));
    assign("t10", "Für die Richtigkeit"_cp850);
  };
  form.lines = insurerLines(1);
  // A 2 puts a line into the second read, after the sum is set. The true at t8 makes the cursor
  // pass over the caption, so Enter goes on to the total.
  form.lines.insert(form.lines.end(), {{6, 5, "Datum            ", "t1"},
                                       {8, 5, "", "t2"},
                                       {9, 5, "", "t3"},
                                       {10, 5, "", "t4"},
                                       {10, 65, "", "t5"},
                                       {11, 5, "", "t6"},
                                       {11, 65, "", "t7"},
                                       {13, 5, "", "t8", 2, true},
                                       {13, 65, "", "t9", 2},
                                       {15, 5, "", "t10", 2}});
  // Runs after every first read and overwrites t9: a total typed by hand is lost once the amounts
  // are read again.
  form.betweenReads = [] { assign("t9", amount(rt::memvars().number("t5") + rt::memvars().number("t7"))); };
  form.confirmation = "Alle Eingaben O.K ?  (j/n/a) ";
  form.paper = Paper::Letterhead;
  form.addressAt = {8, 8};
  form.sides = {{at(8, 8, "aname1"), at(9, 8, "aname2"), at(10, 8, "astr"), at(12, 8, "aplz_ort"), at(12, 65, "t1"),
                 at(19, 8, "t2"), at(22, 8, "t3"), at(25, 8, "t4"), printedAmount(25, 60, "t5"), at(27, 8, "t6"),
                 printedAmount(27, 60, "t7"), at(29, 8, "t8"), printedAmount(29, 60, "t9"), at(32, 8, "t10")}};
  runForm(form, cAuf);
}

}  // namespace forms
