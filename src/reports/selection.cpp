/*
 * Holds the questions and conversions the reports share before they list: keys for case numbers,
 * the choice of table set, the prompt for a starting number and the bindings of entry fields.
 * askStartNumber() reads the text through typedCaseNumber() and leaves the search to the caller's
 * seek.
 */
#include "reports/internal/selection.h"

#include <cmath>

#include "print/print_state.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/memvars.h"
#include "rt/core/typed_number.h"
#include "rt/expr/conversions.h"
#include "shell/text_mode.h"
#include "tables/table_sets.h"
#include "tables/value_names.h"

namespace reports {

// 4711 becomes "  4711" for a case and "004711" for a contract.
std::string caseKey(double number, bool contracts) {
  const rt::Number value{number};
  return contracts ? rt::expr::strZero(value, 6, 0) : rt::expr::str(value, 6, 0);
}

std::optional<double> typedCaseNumber(std::string_view typed) {
  const rt::TypedNumber number = rt::readTypedNumber(typed);
  // 0 and 1000000 fail the range, 12.5 the comparison with its floor.
  if (!number || number.value < 1 || number.value > 999999 || number.value != std::floor(number.value))
    return std::nullopt;
  return number.value;
}

void openCaseSet(std::string_view mask, bool contracts) {
  // The openers take no argument, so the mask has to be in the variable before they run.
  rt::memvars().set(tables::var::schdat, std::string(mask));
  if (contracts)
    tables::VDATEI();
  else
    tables::DATEI();
}

std::optional<double> askStartNumber(std::string_view hint, const std::function<bool(double number)>& seek) {
  rt::console::Console& console = rt::console::console();
  // Declared outside the loop, so a refused entry is shown again for correction.
  std::string eauftr(6, ' ');
  for (;;) {
    print::Sage(5, 10, "ab Auftrags-Nr ");
    console.addField(5, 26, shell::bindText(eauftr));
    print::Sage(7, 10, std::string(hint));
    console.read();
    // Tested before the number is read, because typedCaseNumber() returns nothing for a blank too
    // and the blank would be refused.
    if (rt::trim(eauftr).empty()) return std::nullopt;
    if (const std::optional<double> number = typedCaseNumber(eauftr); number && seek(*number)) return number;
    // The blanks clear the hint first; a longer one would otherwise show behind the message.
    print::Sage(7, 10, std::string(65, ' '));
    print::Sage(7, 10, "Auftrags-Nr nicht vorhanden");
    // The wait line goes with its key: the number typed anew waits for nothing else.
    const rt::console::Region waitLine = console.screen().save(8, 0, 8, rt::console::kLastColumn);
    rt::console::pause(console, "          Weiter mit ENTER...", rt::console::Coming::OnItsOwn);
    console.screen().restore(waitLine);
  }
}

// The binding holds a reference, so the date must outlive the field that uses it; the same goes
// for the number in bindNumber().
rt::console::Binding bindDate(rt::Date& date) {
  return {[&date] { return rt::Value(date); }, [&date](const rt::Value& value) { date = value.date(); }};
}

rt::console::Binding bindNumber(double& number, int width, int decimals) {
  return {[&number, width, decimals] { return rt::Value::number(number, width, decimals); },
          [&number](const rt::Value& value) { number = value.num(); }};
}

}  // namespace reports
