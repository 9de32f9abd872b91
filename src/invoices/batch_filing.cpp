#include "invoices/batch_filing.h"

#include <string_view>
#include <vector>

#include "exchange/exchange.h"
#include "invoices/case_totals.h"
#include "invoices/line_values.h"
#include "invoices/loaded_lines.h"
#include "invoices/scratch_table.h"
#include "invoices/write_back.h"
#include "rt/core/collation.h"
#include "rt/db/notices.h"
#include "rt/db/workareas.h"
#include "rt/os/scratch.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"

namespace invoices {

namespace {

using rt::db::WorkArea;

// At most so many lines are named; the message must fit the screen.
constexpr std::size_t kNamed = 10;

bool blank(const WorkArea& lines, std::string_view field) { return rt::trim(lines.get(field).text()).empty(); }

// A line with neither article nor first text is no line of an invoice.
bool isEmpty(const WorkArea& lines) { return blank(lines, "zugr_z_st") && blank(lines, "bezeichf1"); }

double caseOf(const WorkArea& lines) { return lines.get("auftrnr").num(); }

// Whether the case table of work area 1, cases or contracts, holds the case
// (sought in its first order, the case numbers'); it stays on its record and
// in its order.
bool caseExists(double number) {
  WorkArea& cases = rt::db::area(tables::kCaseArea);
  const rt::db::NoticePause pause(tables::kCaseArea);
  const rt::db::RecNo shown = cases.recNo();
  const int order = cases.order();
  cases.setOrder(1);
  const bool found = cases.seek(rt::Value(tables::caseNumberKey(number)), false);
  cases.setOrder(order);
  cases.goTo(shown);
  return found;
}

// A triple for each statement line stored for the case, before and after
// alike; how many there are.
int trackStatementLines(double number, exchange::TrackingTable& tracking) {
  rt::db::SelectScope selected(tables::kOrderLineArea);
  WorkArea& orders = rt::db::current();
  int count = 0;
  static_cast<void>(orders.seek(rt::Value(exchange::caseKey(number)), false));
  for (; !orders.eof() && caseOf(orders) == number; orders.skip()) {
    if (orders.get("rn").text() != "3") continue;
    exchange::Triple triple;
    triple.before = exchange::SatzGet(tables::kOrderLineArea, orders.recNo());
    triple.after = triple.before;
    triple.difference = exchange::SatzDiff(tables::kOrderLineArea, triple.before, triple.after, "AUFTR", 0).image;
    tracking.append(triple);
    ++count;
  }
  return count;
}

// Beside the batch's table, named for this process, so that the start after a
// cut filing removes it.
std::string indexName() {
  const std::string directory = tables::dataDirectory();
  return directory + rt::os::createScratchFile(directory, "temp", shell::settingText(shell::var::cSystem), ".ntx");
}

}  // namespace

std::string unfiledLines(const ScratchTable& batch) {
  WorkArea& lines = batch.area();
  std::vector<std::string> named;
  int row = 0;
  lines.walk([&] {
    ++row;
    if (isEmpty(lines)) return;
    const double number = caseOf(lines);
    if (number != 0 && caseExists(number)) return;
    const std::string where = " (Zeile " + std::to_string(row) + ")";
    named.push_back(number == 0 ? "Auftrags-Nr. fehlt" + where
                                : "Auftrag " + rt::trim(exchange::caseKey(number)) + " nicht vorhanden" + where);
  });
  std::string text;
  for (std::size_t k = 0; k < named.size() && k < kNamed; ++k) text += (k > 0 ? "\n" : "") + named[k];
  if (named.size() > kNamed) text += "\nund " + std::to_string(named.size() - kNamed) + " weitere Zeilen";
  return text;
}

void fileBatch(ScratchTable& batch, QWidget* owner) {
  rt::db::SelectScope selected(batch.areaNumber());
  WorkArea& lines = batch.area();
  // The batch is made ready before the store: its pack is no part of it.
  // Every line that is filed is a statement line, whatever it was given.
  for (lines.goTop(); !lines.eof(); lines.skip()) {
    if (caseOf(lines) == 0 || isEmpty(lines))
      tables::Satzdelete();
    else
      lines.put("rn", rt::Value("3"));
  }
  lines.pack();
  // The lines of one case together, in the order they were typed.
  lines.createIndex(indexName(), "Str(auftrnr,6,0)");
  // Taken back, the batch's file keeps its lines.
  static_cast<void>(tables::storeWhole("Stapel erhaltener Rechnungen", [&] {
    exchange::TrackingTable tracking("tauftr");
    std::vector<double> filed;
    for (lines.goTop(); !lines.eof();) {
      const double number = caseOf(lines);
      LoadedLines none("");
      LineWriter writer(lines, number, none, tracking, owner, trackStatementLines(number, tracking));
      for (; !lines.eof() && caseOf(lines) == number; lines.skip()) writer.write(false);
      filed.push_back(number);
    }
    tracking.close();
    rt::db::area(tables::kOrderLineArea).commit();
    // The cases' tracking goes where the lines' was held.
    for (double number : filed) storeCaseTotals(number);
    return true;
  }));
}

}  // namespace invoices
