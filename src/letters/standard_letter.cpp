#include <string>
#include <vector>

#include "caseform/caseform.h"
#include "caseops/caseops.h"
#include "caseops/screen_lines.h"
#include "invoiceprint/invoiceprint.h"
#include "letters/internal/standard_letter.h"
#include "letters/letters.h"
#include "print/greeting.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/printer_commands.h"
#include "print/screen_questions.h"
#include "print/value_names.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/joined_parts.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace letters {

namespace {

using namespace rt::literals;
using print::Sage;

constexpr int kLineWidth = 59;
constexpr int kEnclosureWidth = 28;
constexpr int kAddressWidth = 30;
const std::string kNoCase(6, ' ');

std::string working(std::string_view name) { return rt::memvars().text(name); }

void setWorking(std::string_view name, rt::Value value) { rt::memvars().set(name, std::move(value)); }

void addField(int row, int column, std::string name) {
  rt::console::console().addField(row, column, rt::console::bindNamedValue(std::move(name)));
}

// The letter is placed on a page printer by the geometry of the printer kind.
void loadGeometry() {
  rt::db::SelectScope selection(tables::kEnvelopeCommandsArea);
  const bool epson = print::textValue(print::var::cDrucker, "HP").starts_with("EP");
  print::readPrinterCommands(epson ? print::PrinterKind::Epson : print::PrinterKind::Hp);
}

// Leaving before the print: from the menu every table goes, as after any
// text-mode action; the case form keeps its tables.
void leave(bool fromCaseForm) {
  if (fromCaseForm) {
    rt::db::select(tables::kCaseArea);
    rt::console::console().clear();
  } else {
    print::endScreen();
  }
}

// The case-number screen until a case is found; false when the user leaves with "!".
bool findCase(std::string number) {
  rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  setWorking("auf", std::move(number));
  for (;;) {
    caseops::screenHead("     ", "Drucken Firmenanschreiben");
    if (caseops::askOrderNumber().starts_with("!")) return false;
    rt::db::select(tables::kCaseArea);
    if (cases.seek(rt::Value(working("auf")))) return true;
    Sage(12, 19, "Auftrags-Nr nicht vorhanden");
    rt::console::pause(rt::console::console(), "                   Weiter mit ENTER ...",
                       rt::console::Coming::OnItsOwn);
    setWorking("auf", kNoCase);
  }
}

void showCase() {
  const rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  rt::console::console().clear();
  Sage(1, 5,
       "Bestattung:  " +
           rt::joinedParts(" ", {cases.get("anrede").text(), cases.get("vorname").text(), cases.get("name").text()}));
  Sage(2, 5, "Best-Datum:  ");
  Sage(2, 18, cases.get("beerd_dat"));
}

// The addressee from the address register by the key typed; an unknown key
// leaves the lines blank to be typed.
void takeAddress() {
  rt::db::select(tables::kAddressArea);
  rt::db::WorkArea& addresses = rt::db::current();
  const std::string key = rt::upper(working("schlver"));
  setWorking("schlver", key);
  const bool found = addresses.seek(rt::Value(key));
  const char* fields[][2] = {
      {"zname1", "name1"}, {"zname2", "name2"}, {"zstrasse", "strasse"}, {"zplz_ort", "plz_ort"}};
  for (const auto& [line, field] : fields)
    setWorking(line, found ? addresses.get(field) : rt::Value(std::string(kAddressWidth, ' ')));
  rt::db::select(tables::kCaseArea);
}

void presetLines() {
  const rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  setWorking("a1", "Sterbefall: " +
                       rt::joinedParts(
                           " ", {cases.get("anrede").text(), cases.get("vorname").text(), cases.get("name").text()}) +
                       "     ");
  const std::string greeting = print::greeting({}, working("zname1"));
  const std::string_view texts[] = {"",
                                    "",
                                    greeting,
                                    "im oben angeführten Sterbefall übersende ich Ihnen eine"_cp850,
                                    "Sterbeurkunde nebst beigefügten Anlagen und bitte um ent-"_cp850,
                                    "sprechende Veranlassung.",
                                    "Bitte teilen Sie unserem Auftraggeber mit, ob Ansprüche"_cp850,
                                    "auf Sterbe- oder Hinterbliebenenversorgung bestehen.",
                                    "Anlage: Sterbeurkunde",
                                    "",
                                    ""};
  for (int n = 2; n <= 12; ++n)
    setWorking("a" + std::to_string(n), rt::padRight(texts[n - 2], n <= 9 ? kLineWidth : kEnclosureWidth));
}

// Address key, addressee and letter lines until the user answers "J" (true)
// or "A" (false).
bool editLetter() {
  rt::console::Console& console = rt::console::console();
  for (;;) {
    Sage(4, 5, "Bitte Adresskennzeichen eingeben :");
    addField(4, 40, "schlver");
    console.read();
    rt::db::select(tables::kAddressArea);
    if (rt::trim(working("schlver")).empty()) continue;
    takeAddress();
    presetLines();
    const std::pair<std::string_view, const char*> labels[] = {{"Name 1  : ", "zname1"},
                                                               {"Name 2  : ", "zname2"},
                                                               {"Straße  : "_cp850, "zstrasse"},
                                                               {"PLZ/Ort : ", "zplz_ort"}};
    int row = 6;
    for (const auto& [label, name] : labels) {
      Sage(row, 5, std::string(label));
      addField(row++, 16, name);
    }
    for (int n = 1; n <= 12; ++n) addField(row++, 5, "a" + std::to_string(n));
    console.read();
    Sage(23, 5, "Alle Eingabe O.K. (j/n/a)? ");
    addField(23, 33, "antw");
    console.read();
    // Answered, the question goes before the fields are edited again.
    console.clear(23, 5, 23, 33);
    setWorking("antw", rt::upper(working("antw")));
    if (working("antw").starts_with("J")) return true;
    if (working("antw").starts_with("A")) return false;
  }
}

// How many copies the user wants.
double askCopies() {
  Sage(24, 5, "Wie oft soll der Brief gedruckt werden ? ");
  addField(24, 47, "anz");
  rt::console::console().read();
  return rt::memvars().number("anz");
}

void printLetters(double anzahl) {
  rt::console::Console& console = rt::console::console();
  rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  for (int copy = 1; copy <= anzahl; ++copy) {
    console.clear();
    rt::db::select(tables::kCaseArea);
    cases.seek(rt::Value(working("auf")));
    // The page printer's letter paper is the installation's letterhead; plain paper names the sender instead.
    const std::string letterhead =
        print::pagePrinterSelected() ? invoiceprint::installationLetterhead() : std::string();
    if (!letterhead.empty()) print::setLetterhead(letterhead);
    print::Drucker_anW(2);
    printStandardLetterPage(letterhead.empty() && print::sageOnPage());
    // The line printer goes on to the next sheet, each page printer copy is a document of its own.
    if (print::firstPortSelected())
      print::NeueSeite();
    else
      print::Drucker_aus();
  }
  print::Drucker_aus();
}

// A printer that fails costs nothing of the letter: the user may try again.
// Returns how many copies were printed.
double printUntilDone() {
  const double copies = askCopies();
  if (!print::printRetrying([copies] { printLetters(copies); })) return 0;
  return copies;
}

// Whether an envelope was printed.
bool printEnvelope() {
  Sage(24, 5, std::string(60, ' '));
  Sage(24, 5, "Umschlag eingelegt ? j/n (/k)");
  addField(24, 35, "cUm");
  rt::console::console().read();
  const std::string size = working("cUm");
  if (!size.starts_with("j") && !size.starts_with("k")) return false;
  std::vector<rt::Value> lines = {rt::memvars().get("zname1")};
  if (!working("zname2").starts_with(" ")) lines.push_back(rt::memvars().get("zname2"));
  lines.push_back(rt::memvars().get("zstrasse"));
  return caseform::printEnvelope(
      size, {lines, rt::db::area(tables::kCaseArea).get("name"), rt::memvars().get("zplz_ort")}, "");
}

// The letter in the case's memo, once a day per address.
void noteInCase() {
  rt::db::select(tables::kCaseArea);
  rt::db::WorkArea& cases = rt::db::current();
  std::string note = "TFM: " + rt::today().text();
  for (const char* line : {"zname1", "zname2", "zstrasse", "zplz_ort"}) note += ", " + rt::trim(working(line));
  note += ".";
  const auto noted = [&cases, &note] { return cases.get("notiz").text().find(note) != std::string::npos; };
  if (noted()) return;
  const std::optional<rt::db::RecordLock> lock = tables::lockedRecord();
  // The lock reads the record again: another station may have noted the same.
  if (!lock || noted()) return;
  cases.put("notiz", cases.get("notiz").text() + "\r\n" + note);
  cases.commit();
}

}  // namespace

void DRFIRMA(std::optional<std::string> cAuf) {
  const bool fromCaseForm = cAuf.has_value();
  loadGeometry();
  rt::Memvars::PrivateScope working(rt::memvars());
  for (const char* name : {"auf", "nr"}) working.declare(name, kNoCase);
  working.declare("schlver", std::string(5, ' '));
  working.declare("antw", " ");
  working.declare("anz", 1);
  working.declare("cUm", "j");
  for (const char* name : {"zname1", "zname2", "zstrasse", "zplz_ort"}) working.declare(name, "");
  for (int n = 1; n <= 12; ++n) working.declare("a" + std::to_string(n), "");
  if (!fromCaseForm) working.declare("schdat", "1000100");
  tables::DATEI();

  if (!findCase(cAuf.value_or(kNoCase))) return leave(fromCaseForm);
  showCase();
  if (!editLetter()) return leave(fromCaseForm);
  const double copies = printUntilDone();
  const bool envelope = printEnvelope();
  rt::console::console().clear();
  if (copies > 0 || envelope) noteInCase();
  rt::db::select(tables::kCaseArea);
}

}  // namespace letters
