#include <algorithm>
#include <string>

#include "exchange/exchange.h"
#include "insurance/internal/payment_batch.h"
#include "rt/console/text_console.h"
#include "rt/core/busy.h"
#include "rt/core/clock.h"
#include "rt/core/value.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace insurance {

namespace {

using rt::db::RecNo;
using rt::db::WorkArea;

constexpr std::string_view kCopy = "C:\\QIRA\\vtemp";
// The most recent insurance lines by record number.
constexpr RecNo kRecent = 1501;

// A line on the console behind the dialogs, under the one before it.
void progress(std::string_view text) {
  rt::console::Console& screen = rt::console::console();
  const int row = std::min(screen.screen().cursorRow() + 1, rt::console::kLastRow);
  screen.write(row, 0, rt::timeText() + std::string(text));
  rt::busy();
}

void copyRecent(WorkArea& copy) {
  WorkArea& stock = rt::db::area(tables::kInsuranceLineArea);
  const RecNo last = stock.lastRec();
  const RecNo first = last > kRecent ? last - kRecent + 1 : 1;
  rt::db::SelectScope selected(copy.number());
  for (RecNo record = first; record <= last; ++record) {
    stock.goTo(record);
    if (stock.eof() || stock.deleted()) continue;
    tables::Satzappend();
    for (int n = 1; n <= stock.fieldCount(); ++n) copy.put(n, stock.get(n));
    rt::busy();
  }
  copy.unlockAll();
}

// The deceased's name in the place of the insurer's second name line.
void putNames(WorkArea& copy) {
  WorkArea& cases = rt::db::area(tables::kCaseArea);
  for (copy.goTop(); !copy.eof(); copy.skip()) {
    const bool found = cases.seek(rt::Value(exchange::caseKey(copy.get("auftrnr").num())), false);
    copy.put("name2",
             rt::Value(found ? rt::trim(cases.get("name").text()) + ", " + rt::trim(cases.get("vorname").text())
                             : std::string(", ")));
    rt::busy();
  }
  copy.commit();
}

void index(WorkArea& copy) {
  const std::string base(kCopy);
  copy.createIndex(base + "0", "Str(auftrnr,6,0)+bb");
  copy.createIndex(base + "1", "Upper( verskz )");
  copy.createIndex(base + "2", "Upper( name2 )");
  copy.clearIndexes();
  for (const char* n : {"0", "1", "2"}) copy.openIndex(base + n);
  copy.setOrder(1);
}

}  // namespace

void buildSearchCopy() {
  progress("  Start: kopiere die letzten hundert Tage:");
  rt::db::createTable(std::string(kCopy), rt::db::area(tables::kInsuranceLineArea).structure());
  rt::db::SelectScope selected(tables::kPaymentSearchArea);
  tables::DBaufmachen(kCopy, "", "E");
  WorkArea& copy = rt::db::current();
  copyRecent(copy);
  progress("  ...kopiert. Setze die Namen ein:");
  putNames(copy);
  progress("  ...Namen eingesetzt. Indiziere:");
  index(copy);
  progress("  ...indiziert und fertig!");
}

}  // namespace insurance
