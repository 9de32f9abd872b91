#include <cmath>
#include <cstdint>

#include "print/print.h"
#include "print/screen_questions.h"
#include "registers/registers.h"
#include "rt/console/entry_field.h"
#include "rt/console/pause.h"
#include "rt/console/progress.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"
#include "shell/text_mode.h"
#include "tables/tables.h"
#include "tables/upkeep.h"
#include "tables/whole_store.h"

namespace registers {

using namespace rt::literals;
using print::Sage;
using rt::Value;

namespace {

// One row a line, each within the screen's width.
void tell(std::initializer_list<std::string> lines) {
  rt::console::Console& console = rt::console::console();
  console.clear();
  int row = 5;
  for (const std::string& line : lines) Sage(row++, 5, Value(line));
  rt::console::pause(console, "Weiter mit ENTER ...", rt::console::Coming::OnItsOwn);
}

// The entries from the start date on, in the order of their days, walked by
// the index: nothing is numbered before the store, so that one cut anywhere in
// it is taken back whole and told.
void numberEntries(rt::db::WorkArea& entries, const rt::Date& from, double first, const std::string& what) {
  const std::size_t kept = entries.visibleRecords(true).size();
  entries.setFilter([&entries, from] { return !entries.deleted() && entries.get("datum").date() >= from; });
  entries.goTop();
  if (entries.eof()) return tell({"Datum nicht gefunden !!!"});
  double count = 0;
  {
    rt::console::Progress counting(kept);
    entries.walk([&count, &counting] {
      ++count;
      counting.step();
    });
  }
  // A number too wide for the field would stop the run half way.
  const int width = entries.field(entries.fieldPos("beleg")).width;
  const double last = first + count - 1;
  if (last >= std::pow(10.0, width)) {
    return tell({std::string("Die letzte Beleg-Nr wäre "_cp850) + std::to_string(static_cast<long>(last)) +
                     "; das Feld hat nur " + std::to_string(width) + " Stellen.",
                 "Es wurde keine Nummer vergeben."});
  }
  static_cast<void>(tables::storeWhole(what, [&] {
    rt::console::Progress numbering(static_cast<std::uint64_t>(count));
    for (double next = first; !entries.eof(); entries.skip(), ++next) {
      numbering.step();
      entries.put("beleg", Value(next));
    }
    return true;
  }));
}

// Packed first, without its index, which is then built once; the numbers
// come last, whole or not at all. A run cut off is told at the next start,
// with its store when it was cut in that.
void number(const rt::Date& from, double first) {
  const std::string what = "Beleg-Nummern ab " + from.text();
  const rt::db::RunMark running(what);
  tables::DBaufmachen("kbbuch", "", "E");
  tables::packTable(tables::dataDirectory(), "kbbuch");
  tables::buildIndexes(tables::dataDirectory(), "kbbuch");
  tables::DBaufmachen("kbbuch", "xkbbuch", "E");
  rt::db::WorkArea& entries = rt::db::current();
  numberEntries(entries, from, first, what);
  entries.clearFilter();
}

}  // namespace

void BELEGNR() {
  rt::console::Console& console = rt::console::console();
  rt::Memvars::PrivateScope values(rt::memvars());
  values.declare(tables::var::ueb, Value("Automatische Beleg-Nr-Vergabe"));
  values.declare(tables::var::edatum, Value(rt::today()));
  values.declare("ebeleg", Value::number(0, 4, 0));
  console.clear();
  console.clearFields();
  print::BILD();
  Sage(2, 2, Value("6.7  "));
  Sage(2, 9, rt::memvars().get(tables::var::ueb));
  print::showDateAndTime();
  Sage(6, 5, Value("Beleg-Nr ab Datum "));
  Sage(7, 5, Value("1. Beleg-Nr =     "));
  console.addField(6, 24, rt::console::bindNamedValue(std::string(tables::var::edatum)));
  // A first number below 0 would number the entries -5, -4, ...
  console.addField(7, 24, rt::console::bindNamedValue("ebeleg"), "9999", [](const Value& first) {
    return first.num() >= 0 ? std::string()
                            : "\"" + rt::trim(rt::formatNumber(first.num(), 6, 0)) + "\" ist weniger als 0.";
  });
  console.read();
  if (print::askUntil(9, 5, "Alle Eingaben O.K. (j/n) ?", "jn") == 'j') {
    Sage(13, 5, Value("Bitte warten .........."));
    number(rt::memvars().date(tables::var::edatum), rt::memvars().number("ebeleg"));
  }
  shell::endAction();
}

}  // namespace registers
