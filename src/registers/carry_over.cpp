/*
 * Copies the marked appointments of one year into another. UEBTERM draws the screen, asks for both
 * years and a confirmation, and hands the years to carryOver, which works in two stages. It first
 * edits a scratch copy of term.dbf, deleting what is not to be carried and moving the dates of the
 * rest; then it appends that copy to term with the index xterm open. The appointments themselves
 * are written only in the second stage, inside one storeWhole call.
 */
#include "print/print.h"
#include "print/screen_questions.h"
#include "registers/registers.h"
#include "rt/console/keys.h"
#include "rt/console/progress.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/os/file_ops.h"
#include "rt/os/scratch.h"
#include "shell/settings.h"
#include "shell/text_mode.h"
#include "tables/tables.h"
#include "tables/whole_store.h"

namespace registers {

using namespace rt::literals;
using print::Sage;
using rt::Value;

namespace {

constexpr int kMessageRow = 11;
constexpr std::string_view kBothYears = "Bitte beide Jahre angeben.";

// Ties a console field to the caller's variable: one function supplies the value shown, the other
// takes back the edit. The variable is held by reference and must outlive the read.
rt::console::Binding bindYear(double& year) {
  return {[&year] { return Value::number(year, 4, 0); }, [&year](const Value& value) { year = value.num(); }};
}

// Asks for the two years until neither is 0; false when the user leaves with Esc.
bool askYears(double& from, double& to) {
  rt::console::Console& console = rt::console::console();
  for (;;) {
    Sage(6, 5, Value("Alle Termine vom Jahr "));
    console.addField(6, 28, bindYear(from), "9999");
    Sage(7, 5, Value("ins Jahr              "));
    console.addField(7, 28, bindYear(to), "9999");
    Sage(7, 32, Value("übertragen"_cp850));
    if (console.read() == rt::console::key::Esc) return false;
    // A year 0 would copy undated entries, and copy them again at every run.
    if (from != 0 && to != 0) {
      // Clears exactly the message's width: 26 characters from column 5 end at column 30.
      rt::console::console().clear(kMessageRow, 5, kMessageRow, 5 + static_cast<int>(kBothYears.size()) - 1);
      return true;
    }
    Sage(kMessageRow, 5, Value(std::string(kBothYears)));
  }
}

// The same day and month in the target year; 29 February becomes 28 February there.
rt::Date carried(const rt::Date& date, int year) {
  // With a valid source date only 29 February can fail the check, so one day back is enough:
  // 29.02.2000 carried to 2027 gives 28.02.2027.
  const int day = rt::Date::isValid(year, date.month(), date.day()) ? date.day() : date.day() - 1;
  return rt::Date::fromYmd(year, date.month(), day);
}

void carryOver(int from, int to) {
  const std::string directory = tables::dataDirectory();
  // Named for this process, so that a start after a cut-off run removes it.
  const std::string copyName =
      rt::os::createScratchFile(directory, "term", shell::settingText(shell::var::cSystem), ".neu") + ".neu";
  if (!rt::os::copyFile(directory + "term.dbf", directory + copyName))
    throw rt::Error(rt::Error::Kind::File, "COPY", "Die Termine konnten nicht kopiert werden", directory + copyName);
  tables::DBaufmachen(copyName, "", "E");
  rt::db::WorkArea& copy = rt::db::current();
  // Taken while the copy is open, because the append's progress line needs the total after the
  // copy is closed.
  const rt::db::RecNo records = copy.lastRec();
  tables::walkShown(copy, [&] {
    const rt::Date date = copy.get("datum").date();
    // An empty mark or one that starts with a blank leaves the entry behind, so "ü" is carried and
    // " ü" is not.
    if (copy.get("kennz").text().starts_with(" ") || copy.get("kennz").text().empty() || date.year() != from) {
      tables::Satzdelete();
    } else {
      copy.put("datum", Value(carried(date, to)));
    }
  });
  // The append reads the copy by its file name, so the changes must be written and the area closed
  // first.
  copy.commit();
  copy.close();
  static_cast<void>(tables::storeWhole(
      std::string("Übertrag der Termine "_cp850) + std::to_string(from) + " ins Jahr " + std::to_string(to), [&] {
        tables::DBaufmachen("term", "xterm", "E");
        rt::console::Progress appending(records);
        rt::db::Scope counted;
        // Accepts every record; it is a condition only so that the progress line advances with
        // each record tested.
        counted.condition = [&appending] {
          appending.step();
          return true;
        };
        rt::db::appendFrom(rt::db::current(), directory + copyName, counted);
        return true;
      }));
  static_cast<void>(rt::os::eraseFile(directory + copyName));
}

}  // namespace

void UEBTERM() {
  rt::console::Console& console = rt::console::console();
  console.clear();
  console.clearFields();
  print::BILD();
  Sage(2, 2, Value("5.4  "));
  Sage(2, 9, Value("Übertragen Termine ins nächste Jahr"_cp850));
  print::showDateAndTime();
  double from = 0, to = 0;
  // The question comes up only when both years were given; any answer but j leaves the
  // appointments untouched.
  if (askYears(from, to) && print::askUntil(9, 5, "ACHTUNG: übertragen ????? (j/n/a) ?"_cp850, "jna") == 'j') {
    Sage(13, 5, Value("Bitte warten .........."));
    carryOver(static_cast<int>(from), static_cast<int>(to));
  }
  shell::endAction();
}

}  // namespace registers
