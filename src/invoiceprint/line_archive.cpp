#include "invoiceprint/internal/line_archive.h"

#include <functional>

#include "invoices/order_lines.h"
#include "rt/core/number.h"
#include "rt/db/notices.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace invoiceprint {

namespace {

using rt::db::WorkArea;
using Take = std::function<bool(std::string_view rn)>;

constexpr std::string_view kTemporaryIndex = "C:\\QIRA\\xtemp";

// AUFTR_B open in its area while it lives; each line taken is appended.
class Archive {
 public:
  Archive() {
    const rt::db::SelectScope selected(tables::kInvoicePrintArea);
    tables::DBaufmachen("AUFTR_B", "", "S");
  }
  ~Archive() { rt::db::area(tables::kInvoicePrintArea).close(); }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  void add(const WorkArea& line) {
    const rt::db::SelectScope selected(tables::kInvoicePrintArea);
    WorkArea& archive = rt::db::current();
    const rt::db::RecordLock lock = tables::appendedRecord();
    for (int n = 1; n <= line.fieldCount() && n <= archive.fieldCount(); ++n) archive.put(n, line.get(n));
    archive.put("zeile", rt::formatNumber(++taken_, 2, 0));
  }

 private:
  int taken_ = 0;
};

bool ofCase(const WorkArea& lines, double number) { return lines.get("auftrnr").num() == number; }

// Every line of the case from the current one, in the area's order: on the
// order lines the case's own run of the index, on a scratch table all lines.
void walkCase(WorkArea& lines, bool byIndex, double number, const std::function<void()>& visit) {
  for (; !lines.eof(); lines.skip()) {
    if (ofCase(lines, number))
      visit();
    else if (byIndex)
      break;
  }
}

void startAt(WorkArea& lines, bool byIndex, std::string_view cAuf) {
  if (byIndex)
    static_cast<void>(lines.seek(rt::Value(std::string(cAuf))));
  else
    lines.goTop();
}

}  // namespace

void archiveInvoiceLines(int linesArea, std::string_view cAuf) {
  WorkArea& lines = rt::db::area(linesArea);
  const bool byIndex = linesArea == tables::kOrderLineArea;
  const double number = rt::expr::val(cAuf).value;
  const rt::db::NoticePause quiet(linesArea);
  Archive archive;
  if (!byIndex) lines.createIndex(kTemporaryIndex, "Str(auftrnr,6,0)+rn+kennz+zeile");
  const Take sections[] = {
      [](std::string_view rn) { return invoices::sectionOf(rn) == invoices::Section::I; },
      [](std::string_view rn) { return invoices::sectionOf(rn) == invoices::Section::II; },
      [](std::string_view rn) { return invoices::sectionOf(rn) == invoices::Section::III; },
  };
  for (const Take& take : sections) {
    startAt(lines, byIndex, cAuf);
    walkCase(lines, byIndex, number, [&] {
      if (take(lines.get("rn").text())) archive.add(lines);
    });
  }
  if (!byIndex) {
    lines.clearIndexes();
    lines.goTop();
  }
}

void archiveStatementLines(int linesArea, std::string_view cAuf) {
  WorkArea& lines = rt::db::area(linesArea);
  const bool byIndex = linesArea == tables::kOrderLineArea;
  const double number = rt::expr::val(cAuf).value;
  Archive archive;
  {
    const rt::db::NoticePause quiet(linesArea);
    if (!byIndex) lines.createIndex(kTemporaryIndex, "Str(auftrnr,6,0)+kennz+zeile");
    startAt(lines, byIndex, cAuf);
    walkCase(lines, byIndex, number, [&] { archive.add(lines); });
    if (!byIndex) lines.clearIndexes();
  }
  lines.goBottom();
  lines.skip();
}

}  // namespace invoiceprint
