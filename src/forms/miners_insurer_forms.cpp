/*
 * Builds and runs two death-benefit applications to the Bundesknappschaft, FOBKF on one side of
 * paper and FOBKV on two. Each function fills a FormSpec and hands it to runForm: the presets
 * store case and settings data under working names such as t5, the entry lines offer those names
 * for editing, and the sides print them by row and column. The names are what ties the three
 * together, so a renumbered value has to change in all of them. From t5 to t16 both forms number
 * alike; the deceased's lines differ, t3, t4 and t4a in FOBKF against t2, t3 and t4 in FOBKV.
 */
#include "forms/forms.h"
#include "forms/internal/form_frame.h"
#include "forms/internal/working_values.h"
#include "rt/core/codepage.h"
#include "rt/core/joined_parts.h"
#include "rt/core/memvars.h"

namespace forms {

namespace {

using namespace rt::literals;

// Name, first name and date of birth of the deceased, room to add after them.
std::string deceasedLine() { return joined("NAME", ", ", "VORNAME") + ", " + caseDate("GEB_DATUM") + blanks(5); }

// The firm receives the benefit into its own account.
void firmPresets() {
  // t9 and t15 start out as the same firm name but stay separate values, so the account holder can
  // be edited without touching the recipient.
  assign("t9", firmName());
  assign("t10", rt::memvars().get("zbeststr"));
  assign("t11", rt::memvars().get("zbestort"));
  assign("t12", rt::memvars().get("zbestkto"));
  assign("t13", rt::memvars().get("zbestblz"));
  assign("t14", rt::memvars().get("zbestbank"));
  assign("t15", firmName());
}

// The client's name as one printed line, set into the columns before the
// relationship two blanks apart from it, so that the relationship never reads
// as a name, and the relationship as stored.
PrintedValue clientLine(int row, int column, int columns) {
  // Joined when called, not while the form is being built, because the presets have not yet set t5
  // and t6 then. With one name empty, the other prints without a comma.
  return {row, column, [] { return rt::Value(rt::joinedParts(", ", {text("t5"), text("t6")})); }, columns, kName};
}
PrintedValue relationship(int row, int column, int columns) {
  // Read straight from the case: the relationship has no working value and no entry line, so it
  // cannot be edited on the screen.
  return {row, column, [] { return rt::Value(caseTrimmed("ANSP_BEZ")); }, columns};
}

// The deceased's name with the date of birth after it.
const Parts kNameAndDate = {Spare::Names, Spare::Nothing};

// The lines both applications share, the deceased's named as each names them.
std::vector<EntryLine> entryLines(const char* deceased, const char* street, const char* town, const char* nameLabel) {
  // As long as the padded labels, so fields without a label line up with the others; nameLabel
  // must be 16 characters too. In code page 850 the umlaut is a single byte, which keeps
  // "Geschäftsstelle " at 16.
  const std::string blank = blanks(16);
  return {{1, 5, std::string("Geschäftsstelle "_cp850), "t1"},
          {2, 5, nameLabel, deceased},
          {3, 5, "Wohnung         ", street},
          {4, 5, blank, town},
          {5, 5, "Auftr-G: Name   ", "t5"},
          {6, 5, "         Vorname", "t6"},
          {7, 5, "         Strasse", "t7"},
          {8, 5, "         Ort    ", "t8"},
          {9, 5, "Empfangsbevollm.", "t9"},
          {10, 5, blank, "t10"},
          {11, 5, blank, "t11"},
          {12, 5, "Konto / BLZ     ", "t12"},
          {12, 32, "", "t13"},
          {13, 5, "Geldinstitut    ", "t14"},
          {14, 5, "Konto-Inhaber   ", "t15"},
          {16, 5, "Todestag        ", "t16"}};
}

// caseValue keeps the padding of the stored field, and that padding is the room the entry field
// offers for longer text.
void clientPresets() {
  assign("t5", caseValue("ANSP_NAME"));
  assign("t6", caseValue("ANSP_VNAME"));
  assign("t7", caseValue("ANSP_STR"));
  assign("t8", caseValue("ANSP_ORT"));
}

// A man survived by his wife: she is the payee.
void payeePresets() {
  // The prefix test also takes "Herrn Dr."; "Frau", an empty salutation or a recorded death of the
  // spouse leads to the blank payee.
  if (caseText("ANREDE").starts_with("Herr") && caseValue("EH_GEST").date().empty()) {
    assign("t17", caseValue("EH_NAME"));
    assign("t18", caseValue("EH_VNAME"));
    assign("t19", joined("EH_ORT", ", ", "EH_STR") + blanks(5));
  } else {
    // An entry field is as wide as its value, so the blanks leave room to type a payee by hand;
    // empty strings would give fields the cursor passes over.
    assign("t17", blanks(20));
    assign("t18", blanks(20));
    assign("t19", blanks(45));
  }
}

}  // namespace

void FOBKF() {
  FormSpec form;
  form.title = "Bundesknappschaft Fam-Sterbegeld";
  form.firmData = true;
  form.presets = [] {
    assign("t1", blanks(15));
    assign("t3", deceasedLine());
    // Trimmed, the field is just as long as the stored text, and an empty street leaves no field
    // at all.
    assign("t4", caseTrimmed("STRASSE"));
    assign("t4a", caseTrimmed("PLZ_ORT"));
    clientPresets();
    firmPresets();
    assign("t16", firmPlace() + ", " + caseDate("GESTORBEN") + blanks(10));
  };
  form.lines = entryLines("t3", "t4", "t4a", "Name,Vorn,GebDat");
  // The shared lines end at row 16, which leaves row 18 free for the question.
  form.confirmationRow = 18;
  // The columns of row 24 depend on each other: the name fills 8 to 33, two blanks follow, the
  // relationship has 36 to 50, and the town begins at 52. Widening one means moving its neighbour.
  form.sides = {{at(4, 16, "t1"), at(12, 45, "t3", kNameAndDate), at(15, 45, "t4", kStreet), at(16, 45, "t4a", kWhole),
                 inColumns(23, 52, "t7", 26, kStreet), clientLine(24, 8, 26), relationship(24, 36, 15),
                 inColumns(24, 52, "t8", 26, kWhole), inColumns(26, 52, "t10", 28, kStreet),
                 inColumns(27, 8, "t9", 43, kWhole), inColumns(27, 52, "t11", 28, kWhole), at(29, 34, "t12"),
                 at(29, 50, "t13"), at(31, 34, "t14", kWhole), at(33, 34, "t15", kWhole), at(36, 8, "t16")}};
  runForm(form);
}

void FOBKV() {
  FormSpec form;
  form.title = "Bundesknappschaft Vers-Sterbegeld";
  form.firmData = true;
  form.presets = [] {
    assign("t1", blanks(15));
    assign("t2", deceasedLine());
    assign("t3", caseValue("STRASSE"));
    assign("t4", caseValue("PLZ_ORT"));
    clientPresets();
    firmPresets();
    // The bare date, without the firm's place that FOBKF puts before it; an empty one prints as
    // its two dots.
    assign("t16", caseDate("GESTORBEN"));
    payeePresets();
    assign("t20", caseValue("ANSP_KTO"));
    assign("t21", caseValue("ANSP_BLZ"));
    assign("t22", caseValue("ANSP_BANKV"));
    assign("t23", caseValue("ANSP_KTOI"));
  };
  form.lines = entryLines("t2", "t3", "t4", "Name,Vorn,Geb-D ");
  // Rows 17 to 23 follow directly on the shared lines, whose last row is 16.
  form.lines.insert(form.lines.end(), {{17, 5, "Zahlung an:Name ", "t17"},
                                       {18, 5, "           VName", "t18"},
                                       {19, 5, "           Wohn.", "t19"},
                                       {20, 5, "AuftrG: Konto   ", "t20"},
                                       {21, 5, "        BLZ     ", "t21"},
                                       {22, 5, "        Institut", "t22"},
                                       {23, 5, "        KontoInh", "t23"}});
  // Rows count afresh on the second side, which carries the payee and the client's own account. On
  // row 23 of the front the name ends at column 31, two blanks before the relationship at 34.
  form.sides = {{at(4, 21, "t1"), at(12, 45, "t2", kNameAndDate), at(15, 45, "t3", kStreet), at(16, 45, "t4", kWhole),
                 inColumns(22, 53, "t7", 26, kStreet), clientLine(23, 7, 25), relationship(23, 34, 18),
                 inColumns(23, 53, "t8", 26, kWhole), inColumns(25, 46, "t10", 26, kStreet),
                 inColumns(26, 7, "t9", 38, kWhole), inColumns(26, 46, "t11", 26, kWhole), at(28, 30, "t12"),
                 at(28, 56, "t13"), at(30, 32, "t14", kWhole), at(31, 32, "t15", kWhole), at(34, 7, "t16")},
                {at(2, 26, "t17", kSurname), inColumns(2, 54, "t18", 26, kFirstNames), at(4, 26, "t19", kTownAndStreet),
                 at(6, 26, "t20"), at(6, 54, "t21"), at(8, 26, "t22", kWhole), inColumns(8, 54, "t23", 26, kName)}};
  form.turnOver = "Bitte Formular umdrehen..... weiter mit ENTER...";
  runForm(form);
}

}  // namespace forms
