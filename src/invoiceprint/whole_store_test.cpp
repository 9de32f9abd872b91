// What a print keeps is whole or not at all: the case's totals and date, the
// statement's follow-up appointment and the archive of the printed lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "invoiceprint/invoiceprint.h"
#include "invoiceprint/invoiceprint_testing.h"
#include "rt/db/db.h"
#include "rt/db/store_testing.h"
#include "tables/catalogue.h"
#include "tables/tables_testing.h"

namespace invoiceprint {
namespace {

tables::Record line(const char* text, double eur, const char* rn, const char* zeile) {
  return {{"AUFTRNR", 4711}, {"BEZEICH", text}, {"BEZEICHF1", text}, {"BETRAGEU", eur},
          {"RN", rn},        {"KENNZ", "2"},    {"ZEILE", zeile},    {"MWST_SCHL", "3"}};
}

class PrintRecords : public testing::PrintRunTest {};

// Each print by a station cut off before each of its writes in turn; the
// statement, which keeps the same way and more, before every other one.
TEST_F(PrintRecords, CutAtAnyWriteTheCaseAppointmentsAndArchiveAreAsBeforeOrAsAfterThePrint) {
  addLines({line("Sarg", 1020, " ", " 1"), line("Friedhof", 50, "2", " 2"), line("Zeitung", 120, "3", " 1"),
            line("Kapelle", 30, "3", " 2")});
  setFields("best", {{"RECHBTR1EU", 5}, {"RECHBTR2EU", 6}, {"RECHBETR1", 7}, {"RECHBETR2", 8}});
  rt::db::createTable("C:\\QIRA\\TTFL\\FBEST", tables::changeLogLayout(structure("tbest")));
  keepDrive();
  const struct {
    const char* name;
    std::function<void()> print;
    std::size_t step;
  } prints[] = {{"invoice", [] { Rechdruni("  4711", "h", "15.03.2024", "N", 1); }, 1},
                {"statement", [] { Rechdr2uni("  4711", "K", "15.03.2024", 1); }, 2}};
  for (const auto& print : prints) {
    SCOPED_TRACE(print.name);
    rt::db::testing::CutStore run;
    run.tables = tables::testing::watched({"best", "tbest", "TTFL\\FBEST", "AUFTR_B", "term"});
    run.reset = [this] { restoreDrive(); };
    run.store = [this, &print] {
      openCase();
      print.print();
    };
    run.next = [&print](std::size_t cut) { return cut + print.step; };
    EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 14u);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace invoiceprint
