/*
 * Opens, checks and closes the tables of the exchange runs and tells the user why a file was
 * refused. openRunTable takes the exclusive hold first, then compares a tracking table's layout,
 * and only then opens the indexes, so that no index is touched on a table that does not fit. The
 * checks that take a path borrow a free work area and close it again before the run's own open.
 * Refusals go up as rt::Error; reportRefusal and reportIncomplete show text and wait for a key.
 */
#include "exchange/run_frame.h"

#include <vector>

#include "print/print_state.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/check.h"
#include "rt/db/workareas.h"
#include "shell/settings.h"
#include "tables/build_progress.h"
#include "tables/catalogue.h"
#include "tables/opener.h"

namespace exchange {

namespace {

using namespace rt::literals;

// The settings table is read here for the system number.
constexpr int kSettingsArea = 11;

// The wanted index is put at the front of the list and the others keep catalogue order, because
// the index opened first controls: of A, B and C with B wanted, the list becomes B, A, C. A name
// that matches none leaves the catalogue order as it is.
void openIndexes(rt::db::WorkArea& area, const std::string& directory, std::string_view table, std::string_view index) {
  std::vector<tables::IndexSpec> indexes;
  for (const tables::IndexSpec& spec : tables::table(table).indexes)
    indexes.insert(rt::upper(spec.file) == rt::upper(index) ? indexes.begin() : indexes.end(), spec);
  try {
    for (const tables::IndexSpec& spec : indexes) area.openIndex(directory + spec.file);
  } catch (const rt::Error& error) {
    // Only a Data error leads to a rebuild. Any other kind, such as a file that cannot be had,
    // goes up to the caller.
    if (error.kind() != rt::Error::Kind::Data) throw;
    area.clearIndexes();
    {
      tables::BuildProgress progress(area, indexes.size());
      for (const tables::IndexSpec& spec : indexes) {
        area.createIndex(directory + spec.file, spec.key);
        progress.nextPass();
      }
    }
    // Opened once more in list order after the build, so that the wanted index controls just as it
    // does when nothing had to be rebuilt.
    area.clearIndexes();
    for (const tables::IndexSpec& spec : indexes) area.openIndex(directory + spec.file);
  }
}

// A field as the messages show it: NAME of type C, width 30 and no decimals gives "NAME C30", a
// type N field of width 8 with 2 decimals ends in "N8,2".
std::string fieldText(const rt::db::FieldSpec& field) {
  return field.name + " " + field.type + std::to_string(field.width) +
         (field.decimals > 0 ? "," + std::to_string(field.decimals) : std::string());
}

}  // namespace

// The fields are compared before their number, so a message names the first wrong field even when
// the count differs too. Five correct fields out of 19 pass the loop and give "5 Felder statt 19".
// Only the found name is put in upper case, so the catalogue has to hold its names that way.
std::string layoutFault(const rt::db::WorkArea& area, std::string_view table) {
  const rt::db::Structure& wanted = tables::table(table).fields;
  const rt::db::Structure found = area.structure();
  for (std::size_t k = 0; k < wanted.size() && k < found.size(); ++k) {
    rt::db::FieldSpec field = found[k];
    field.name = rt::upper(field.name);
    if (!(field == wanted[k]))
      return "Feld " + std::to_string(k + 1) + " ist " + fieldText(found[k]) + " statt " + fieldText(wanted[k]);
  }
  if (found.size() != wanted.size())
    return std::to_string(found.size()) + " Felder statt " + std::to_string(wanted.size());
  return {};
}

std::string layoutFault(const std::string& path, std::string_view table) {
  rt::db::SelectScope scope(rt::db::freeArea());
  rt::db::WorkArea& area = rt::db::current();
  if (!area.use(path, {.alias = "TTPRUEF"})) return {};
  const std::string fault = layoutFault(area, table);
  area.close();
  return fault;
}

// Opening and reading stand in the same try, so an rt::Error from either becomes the returned
// description. The area is closed on that path too, or the file would stay held.
std::string damageIn(const std::string& path) {
  rt::db::SelectScope scope(rt::db::freeArea());
  rt::db::WorkArea& area = rt::db::current();
  try {
    if (!area.use(path, {.alias = "TTPRUEF"})) return {};
    rt::db::readWhole(area);
  } catch (const rt::Error& error) {
    area.close();
    return error.description();
  }
  area.close();
  return {};
}

void clearRunRows() {
  rt::console::Console& console = rt::console::console();
  console.clear(kRunRow, 0, rt::console::kLastRow, rt::console::kLastColumn);
  print::Sage(kRunRow, 0, "");
}

// Has to run before anything is stamped: the own position in TTFLAG is worked out from cSystem.
void takeSystemNumber() {
  rt::db::SelectScope settings(kSettingsArea);
  tables::DBaufmachen("C:\\QIRA\\MWSTDAT", "", "S");
  rt::memvars().set(shell::var::cSystem, rt::trimRight(rt::db::current().get("SYSTEM").text()));
  rt::db::current().close();
}

void openRunTable(int number, const std::string& directory, std::string_view table, std::string_view side,
                  std::string_view index) {
  rt::db::WorkArea& area = rt::db::area(number);
  const std::string path = directory + std::string(table);
  // The side is part of the alias so that both copies of one table can be open together: "tauftr"
  // with side "s" becomes "tauftrs".
  if (!area.use(path, {.exclusive = true, .alias = std::string(table) + std::string(side)}))
    throw rt::Error(rt::Error::Kind::File, "USE", "von einem anderen Arbeitsplatz belegt", path);
  const tables::TableSpec* spec = tables::findTable(table);
  // A table the catalogue does not know, or one that is no tracking table, is opened without a
  // layout check.
  if (spec != nullptr && spec->derivation == tables::Derivation::Tracking) {
    if (const std::string fault = layoutFault(area, table); !fault.empty()) {
      area.close();
      throw rt::Error(rt::Error::Kind::Data, "USE", fault, path);
    }
  }
  if (!index.empty()) openIndexes(area, directory, table, index);
}

// The heading stands in row 7, the fault in row 8 and the outcome lines from row 9; with two of
// them the prompt comes in row 11.
void reportRefusal(std::string_view file, std::string_view fault, const std::vector<std::string>& outcome,
                   Refused verdict) {
  int row = kRunRow + 1;
  print::Sage(
      row++, 0,
      std::string(file) + std::string(verdict == Refused::Damaged ? " ist beschädigt:"_cp850
                                                                  : " passt nicht zu dieser Programmversion:"_cp850));
  print::Sage(row++, 0, "  " + std::string(fault));
  for (const std::string& line : outcome) print::Sage(row++, 0, line);
  print::Sage(row, 0, "     Weiter mit ENTER ...");
  rt::console::console().showOnItsOwn();
  rt::console::console().readKey();
}

void reportIncomplete(std::string_view tracking, rt::db::RecNo records) {
  // Whole triples need no message and no key: 6 records return at once, 7 leave one record over
  // and are reported.
  if (records % 3 == 0) return;
  print::Sage(kRunRow + 1, 0,
              std::string(tracking) + std::string(": unvollständige Änderung am Ende nicht übertragen"_cp850));
  print::Sage(kRunRow + 2, 0, "     Weiter mit ENTER ...");
  rt::console::console().showOnItsOwn();
  rt::console::console().readKey();
}

// May run while another error is unwinding the run, where an exception leaving a destructor would
// end the program; hence the rt::Error is dropped.
ClosedAtEnd::~ClosedAtEnd() {
  try {
    rt::db::closeAll();
  } catch (const rt::Error&) {
  }
}

}  // namespace exchange
