/*
 * Copies the lines of a case into the table AUFTR_B and numbers them afresh. Both entry points
 * open the archive for the length of the call, index the source first when it is the scratch area,
 * and have visitCaseLines present the lines one at a time for appending. The invoice variant
 * groups the lines by section, the statement variant keeps the order of the visit.
 */
#include "invoiceprint/internal/line_archive.h"

#include "invoiceprint/internal/case_lines.h"
#include "invoices/order_lines.h"
#include "rt/core/number.h"
#include "rt/db/notices.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace invoiceprint {

namespace {

using rt::db::WorkArea;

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
    // Fields are matched by position, not by name, up to the shorter of the two records. The new
    // zeile is written after this loop, so it replaces the copied one.
    for (int n = 1; n <= line.fieldCount() && n <= archive.fieldCount(); ++n) archive.put(n, line.get(n));
    archive.put("zeile", rt::formatNumber(++taken_, 2, 0));
  }

 private:
  int taken_ = 0;
};

}  // namespace

void archiveInvoiceLines(int linesArea, std::string_view cAuf) {
  WorkArea& lines = rt::db::area(linesArea);
  const bool scratch = linesArea == tables::kScratchLineArea;
  const rt::db::NoticePause quiet(linesArea);
  Archive archive;
  if (scratch) lines.createIndex(kTemporaryIndex, "Str(auftrnr,6,0)+rn+kennz+zeile");
  for (invoices::Section section : {invoices::Section::I, invoices::Section::II, invoices::Section::III})
    visitCaseLines(linesArea, cAuf, [&] {
      if (invoices::sectionOf(lines.get("rn").text()) == section) archive.add(lines);
    });
  if (scratch) lines.clearIndexes();
}

void archiveStatementLines(int linesArea, std::string_view cAuf) {
  WorkArea& lines = rt::db::area(linesArea);
  const bool scratch = linesArea == tables::kScratchLineArea;
  const rt::db::NoticePause quiet(linesArea);
  Archive archive;
  if (scratch) lines.createIndex(kTemporaryIndex, "Str(auftrnr,6,0)+kennz+zeile");
  visitCaseLines(linesArea, cAuf, [&] { archive.add(lines); });
  if (scratch) {
    lines.clearIndexes();
  } else {
    lines.goBottom();
    lines.skip();
  }
}

}  // namespace invoiceprint
