#include "rt/core/codepage.h"
#include "tables/internal/layouts.h"

namespace tables::layout {

using namespace rt::literals;

namespace {

Structure extraFiles() { return numbered(text("DFILE", 20), 1, 5); }    // proposed: a file name
Structure coverLetter() { return numbered(text("ABRIEF", 70), 1, 9); }  // proposed: a line of the letter

}  // namespace

// Fields are read by name, so the order is free. The lines abrief1 to abrief9
// are the cover letter of a statement; a table without them has the
// statement print's own text.
Structure settingsFields() {
  Structure fields = {
      text("DATVER", 40),  // proposed: a directory path
      text("NETVER", 40),  // proposed: as DATVER
      text("QZVER", 40),   // proposed: as DATVER
      text("SYSTEM", 2),
      text("LOC_OR_NET", 1),
      text("PUBAUF", 6),
      text("TEXTPROG", 60),       // proposed: a program path
      text("COMCOM", 60),         // proposed: as TEXTPROG
      text("F08", 5),             // proposed: characters 1-2 and 4-5 are read
      text("F09", 2),             // proposed: two dialogs keep a character each
      text("F10", 4),             // proposed: "LPT1", "LPTA"
      text("F11", 2),             // proposed: "HP" or "EP"
      text("F12", 10),            // proposed: nothing interprets it
      text("F13", 5),             // proposed: as F08
      text("F14", 5),             // proposed: as F08
      number("SCHL_VOLL", 5, 2),  // proposed: the screen shows 5 wide with 2 decimals
      number("SCHL_HALB", 5, 2),  // proposed: as SCHL_VOLL
      number("FAKTOR", 8, 5),     // proposed: holds 1.95583 DM per EUR
      text("DMEU", 1),
  };
  const FieldSpec codeWord = text("ZCODEWORT", 11);  // proposed: the code-word entry takes 11
  const Structure firm = {
      text("UNTER1", 20),    // proposed: a name part, printed joined with UNTER2
      text("UNTER2", 20),    // proposed: as UNTER1
      text("BESTSTR", 28),   // proposed: as the case's address lines
      text("BESTORT", 28),   // proposed: as BESTSTR
      text("BESTKTO", 10),   // proposed: an account number
      text("BESTBLZ", 8),    // proposed: a bank code
      text("BESTBANK", 28),  // proposed: as BESTSTR
      text("IK", 9),         // proposed: a nine-digit firm code
  };
  fields = joined(std::move(fields), numbered(text("KTO", 3), 1, 6));  // proposed: the longest colour code, "GR+"
  fields.push_back(codeWord);
  fields = joined(std::move(fields), numbered(codeWord, 1, 9));
  fields.push_back(shapedLike("ZCODEWORTS", codeWord));
  fields.push_back(shapedLike("ZCODEWORTP", codeWord));
  fields = joined(std::move(fields), firm);
  fields = joined(std::move(fields), extraFiles());
  return joined(std::move(fields), coverLetter());
}

// The files fetched with the settings and the lines of the cover letter,
// which the start-up and the statement print look for first.
std::vector<std::string> settingsOptionalFields() {
  std::vector<std::string> names;
  for (const FieldSpec& field : joined(extraFiles(), coverLetter())) names.push_back(field.name);
  return names;
}

// The one settings record of a new installation: the loader's own defaults
// for the directories and the printer, local work, system number 14 (a valid
// place in the tracking flag until the workstation configuration gives the
// station its own), colours that read well, and no code word, which leaves
// every menu item open. The VAT rates are today's, the factor the fixed DM
// per EUR rate; blank pitches take the font's cell.
Record settingsDefaults() {
  return {
      {"DATVER", R"(C:\QIRA\)"},
      {"NETVER", R"(M:\QIRA\)"},
      {"SYSTEM", "14"},
      {"LOC_OR_NET", "L"},
      {"F10", "LPT1"},
      {"F11", "HP"},
      {"F14", "12 45"},
      {"SCHL_VOLL", 19.0},
      {"SCHL_HALB", 7.0},
      {"FAKTOR", 1.95583},
      {"DMEU", "E"},
      {"KTO1", "W"},
      {"KTO2", "B"},
      {"KTO3", "GR+"},
      {"KTO4", "N"},
      {"KTO5", "W"},
      {"KTO6", "B"},
      {"ABRIEF1", "anbei erhalten Sie unsere Aufstellung der Bestattungskosten mit allen"},
      {"ABRIEF2", "Originalbelegen. Was wir in Ihrem Namen verauslagt haben, ist darin"},
      {"ABRIEF3", "einzeln aufgeführt."_cp850},
      {"ABRIEF5", "Die Belege brauchen Sie für die Erstattung durch die Krankenkasse"_cp850},
      {"ABRIEF6", "oder die Sterbegeldversicherung. Bei Fragen dazu rufen Sie uns bitte"},
      {"ABRIEF7", "an; wir helfen Ihnen gern."},
      {"ABRIEF9", "Für das uns entgegengebrachte Vertrauen danken wir Ihnen herzlich."_cp850},
  };
}

// The field-description file s_.tak: no part reads it, but the start-up opens
// it when present and orders it by both fields.
Structure fieldDescriptionFields() {
  return {
      text("FNAME", 10),       // proposed: a field name
      number("FIELD_POS", 4),  // proposed: field_pos + 1000 is keyed in four digits
  };
}

}  // namespace tables::layout
