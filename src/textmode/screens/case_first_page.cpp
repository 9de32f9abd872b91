/*
 * Shows and reads the first page of a case on the text screen and writes what is typed into the
 * record of the case work area. The page is read in stages because later stages depend on earlier
 * ones: the hospital key may fill the place of death from the address table before those lines are
 * read, and the code fields are read again until their rules accept them. Masks describe the
 * lines, and the current record is the state they share. The address lookup changes the selected
 * work area, so the case area has to be selected again before reading goes on. At the end the age
 * is worked out from the dates just entered.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "print/print_state.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/case_age.h"
#include "tables/opener.h"
#include "tables/work_areas.h"
#include "textmode/screens/internal/case_screens.h"
#include "textmode/screens/internal/step_kit.h"

namespace screens {

using namespace rt::literals;
using print::Sage;

namespace {

constexpr int kListColumn = 40;
// Row 24 stays free below the list for the prompt to turn the page.
constexpr int kLastListRow = 23;

rt::db::WorkArea& cases() { return rt::db::area(tables::kCaseArea); }

std::string ageText() { return "Alter= " + rt::expr::str(rt::Number{cases().get("jahre").num()}, 3, 0); }

// Built anew for each page, because the heading with the key and the age text are taken from the
// current state at the time of the call.
Mask deceased() {
  return {
      {0, 0, "Auftr/Berater " + key(), "berater"},
      {1, 0, "V E R S T O R B E N E R"},
      {2, 0, "Anrede    ", "anrede"},
      {3, 0, "Nachname  ", "name"},
      {4, 0, "Vorname   ", "vorname"},
      {5, 0, "Geb-Name  ", "geb_name"},
      {6, 0, "Strasse   ", "strasse"},
      {7, 0, "Plz/Ort   ", "plz_ort"},
      {8, 0, "Beruf     ", "beruf"},
      {9, 0, "Fam-Stand ", "famstand"},
      {9, 21, "Religion", "konf"},
      {10, 0, "Staatsang.", "staatsan"},
      {11, 0, "geboren am", "geb_datum"},
      {11, 22, ageText()},
      {12, 0, "geboren in", "geb_in"},
      {13, 0, "Sterbe-Dat", "gestorben"},
  };
}

// Kept apart from the other lines so that hospitalLookup() can ask for this one field again.
const MaskLine kHospitalKey{14, 0, "Kennz-KH ?", "verst_kz"};

// The line for best_art has to stay last: caseFirstPage() picks it by its position just before the
// codes.
Mask placeOfDeath() {
  return {
      {15, 0, "Sterbe-Ort", "verst_in1"},
      {16, 0, std::string(10, ' '), "verst_in2"},
      {17, 0, std::string(10, ' '), "verst_in3"},
      {18, 0, "Todesurs. ", "todesurs"},
      {19, 0, "T-Schein  ", "totensch"},
      {20, 0, "Testament ", "testament"},
      {21, 0, std::string("Nachlaß   "_cp850), "nachlass"},
      {22, 0, "Kr-Rente  ", "kriegsrent"},
      {22, 13, "VS-Amt", "versorgamt"},
      {1, 40, "Best.-Art ", "best_art"},
  };
}

// A code field of the page, its letters and why another beginning is refused.
struct CodeRule {
  int row;
  int column;
  const char* prompt;
  const char* field;
  // Beginnings, not whole values: "WOHNUNG" passes for "W", while "O" alone fails for "OA". A
  // blank text begins with none of them and is refused.
  std::vector<std::string_view> starts;
  const char* refusal;
};

const CodeRule kCodeRules[] = {
    {1, 55, "Aufbahrung OA,GE,GK", "kzoffge", {"OA", "GE", "GK"}, "Aufbahrung: Bitte nur OA-GE-GK eingeben !"},
    {2, 40, "Wohn/KH/Heim", "kzwo", {"W", "K", "H"}, "wo gestorben: bitte nur W-K-H eingeben !"},
    {2, 55, "Ort O/B/Ausw.", "kzort", {"O", "B", "A"}, "Ort gestorben: Bitte nur O-B-A eingeben !"},
};

// Why the code is refused, upper-cased as it is stored; a blank one too.
std::string codeRefusal(const CodeRule& rule, const std::string& typed) {
  const std::string code = rt::upper(typed);
  const bool known = std::any_of(rule.starts.begin(), rule.starts.end(),
                                 [&code](std::string_view start) { return code.starts_with(start); });
  return known ? std::string() : std::string(rule.refusal);
}

Mask codes() {
  Mask mask;
  for (const CodeRule& rule : kCodeRules) {
    mask.push_back({rule.row, rule.column, rule.prompt, rule.field});
    // The rule is captured by reference, which holds after the return because kCodeRules lives as
    // long as the program.
    mask.back().check = [&rule](const rt::Value& typed) { return codeRefusal(rule, typed.text()); };
  }
  return mask;
}

Mask funeral() {
  return {
      {3, 40, std::string("Überführ. "_cp850), "ueberfried"},
      {4, 40, "Friedhof  ", "beifried"},
      {5, 40, "Gruft/Reih", "grreihe"},
      {6, 40, "Datum/Zeit", "beerd_dat"},
      {6, 62, " ", "beerd_zeit"},
      {7, 40, "Kommentar ", "kommbeerd1"},
      {8, 40, std::string(10, ' '), "kommbeerd2"},
      {9, 40, "Kirche    ", "messewo"},
      {10, 40, "Pastor    ", "pastor"},
      {11, 40, "Datum/Zeit", "messedat"},
      {11, 62, " ", "messezeit"},
      {12, 40, "Dekoration", "deko"},
      {13, 40, std::string("Gärtner   "_cp850), "gaert"},
      {14, 40, "Sarg-Gest.", "sgesteck"},
      {15, 40, "Bus-Zeit  ", "buszeit"},
      {15, 57, "Tx", "buskomm"},  // 20 characters up to the last column
      {16, 40, "Kaffee    ", "kaffee"},
      {17, 40, "Tr-Briefe ", "tbriefe"},
      {18, 40, "WAZ       ", "waz"},
      {19, 40, "Obduktion ", "obdukt"},
      {20, 40, "R/Schmuck ", "ring"},
      {21, 40, "Eig.Bekl. ", "bekleid"},
      {22, 40, std::string("Träger    "_cp850), "sargtrae"},
  };
}

std::string text(std::string_view field) { return cases().get(field).text(); }

// Every hospital of the register at column 40 from row 1, page after page
// over the lines before.
void listHospitals() {
  // The address area is still selected on return; hospitalLookup() switches back.
  rt::db::select(tables::kAddressArea);
  rt::db::WorkArea& addresses = rt::db::current();
  int row = 1;
  for (addresses.goTop(); !addresses.eof(); addresses.skip()) {
    if (!addresses.get("gruppe").text().starts_with("KH")) continue;
    // Tested before a line is written, so 23 hospitals fill the page without a pause, and a 24th
    // asks for a key and then goes to row 1.
    if (row > kLastListRow) {
      Sage(kLastListRow + 1, 0, "Weiter mit ENTER...");
      rt::console::console().readKey();
      row = 1;
    }
    // Name and town are cut to 25 and 7 characters; with the two blanks that leaves 6 of the 40
    // columns for the key.
    Sage(row++, kListColumn,
         addresses.get("verskz").text() + " " + addresses.get("name1").text().substr(0, 25) + " " +
             addresses.get("plz_ort").text().substr(0, 7));
  }
}

// True when the key is settled: blank, or found and its place of death taken over.
bool takeHospital() {
  const std::string typed = text("verst_kz");
  if (typed.starts_with("?")) {
    listHospitals();
    return false;
  }
  if (rt::trim(typed).empty()) return true;
  rt::db::select(tables::kAddressArea);
  rt::db::WorkArea& addresses = rt::db::current();
  // Only the search uses upper case; the field keeps the key as it was typed.
  if (!addresses.seek(rt::Value(rt::upper(typed)))) {
    Sage(15, 0, "Adr-Kennz nicht vorhanden !");
    return false;
  }
  // 27 blanks, the length of the message, wipe a refusal from an earlier round.
  Sage(15, 0, std::string(27, ' '));
  const rt::Value place[] = {addresses.get("name1"), addresses.get("strasse"), addresses.get("plz_ort")};
  rt::db::select(tables::kCaseArea);
  // Without the lock nothing is copied, yet the key counts as settled, or the loop in
  // hospitalLookup() would go on asking.
  if (!tables::Satzsperren()) return true;
  cases().put("verst_in1", place[0]);
  cases().put("verst_in2", place[1]);
  cases().put("verst_in3", place[2]);
  return true;
}

void hospitalLookup() {
  while (!takeHospital()) {
    rt::db::select(tables::kCaseArea);
    readMask({kHospitalKey}, cases());
  }
  // The right half held the list and is needed next for the codes and the funeral lines.
  for (int row = 1; row <= kLastListRow; ++row) Sage(row, kListColumn, std::string(40, ' '));
  rt::db::select(tables::kCaseArea);
}

// The codes upper-cased; whether one is still wrong, as when the read was
// left by PgDn before it or by Esc.
bool codesWrong() {
  // Stored in upper case before they are judged; best_art is converted too but has no rule.
  for (const char* field : {"best_art", "kzoffge", "kzwo", "kzort"}) cases().put(field, rt::upper(text(field)));
  return std::any_of(std::begin(kCodeRules), std::end(kCodeRules),
                     [](const CodeRule& rule) { return !codeRefusal(rule, text(rule.field)).empty(); });
}

}  // namespace

void caseFirstPage() {
  rt::console::console().clear();
  rt::db::WorkArea& area = cases();
  Mask first = deceased();
  first.push_back(kHospitalKey);
  readMask(first, area);
  // Has to run before the second mask is read, so that an address taken over appears there and can
  // still be changed.
  hospitalLookup();
  Mask second = placeOfDeath();
  const Mask codeLines = codes();
  second.insert(second.end(), codeLines.begin(), codeLines.end());
  readMask(second, area);
  // Four from the end is best_art, since the three codes follow it: index 9 of 13 lines.
  Mask again = {second[second.size() - 4]};
  again.insert(again.end(), codeLines.begin(), codeLines.end());
  // Read again from the wrong code, which says what it takes until it is put right.
  while (codesWrong()) readMask(again, area, rt::console::ReadFrom::Refused);
  readMask(funeral(), area);
  // The mask showed the age stored before; it is worked out again now that both dates are final,
  // then stored and redrawn in the same place.
  const tables::LifeDates dates = tables::lifeDates(area);
  area.put("jahre", tables::ageAtDeath(dates.born, dates.died));
  Sage(11, 22, ageText());
}

}  // namespace screens
