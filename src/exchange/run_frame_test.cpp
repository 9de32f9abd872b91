#include "exchange/run_frame.h"

#include <gtest/gtest.h>

#include "exchange/exchange_testing.h"
#include "rt/console/text_console.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "tables/catalogue.h"

namespace exchange {
namespace {

using RunFrame = testing::ExchangeTest;

// Whatever run opens a tracking table (the office-to-laptop appliers have
// none yet) gets it only with the catalogue's layout, so that no applier
// reads past its records.
TEST_F(RunFrame, ARunOpensATrackingTableOnlyWithTheCataloguesLayout) {
  EXPECT_NO_THROW(openRunTable(3, "C:\\QIRA\\", "tauftr", "s"));
  rt::db::area(3).close();
  const rt::db::Structure& layout = tables::table("tauftr").fields;
  rt::db::createTable("C:\\QIRA\\tauftr", rt::db::Structure(layout.begin(), layout.begin() + 5));
  try {
    openRunTable(3, "C:\\QIRA\\", "tauftr", "s");
    ADD_FAILURE() << "opened";
  } catch (const rt::Error& error) {
    EXPECT_EQ(error.description(), "5 Felder statt 19");
    EXPECT_EQ(error.file(), "C:\\QIRA\\tauftr");
  }
  EXPECT_FALSE(rt::db::area(3).isOpen());
}

// A table of more than 9999 records shows every digit of the record the run
// is at, and what a longer count left on the row goes.
TEST_F(RunFrame, TheProgressShowsEveryDigitOfTheRecord) {
  const struct {
    int column;
    const char* label;
    rt::db::RecNo record;
    rt::db::RecNo records;
    const char* shown;
  } cases[] = {
      {5, "RECHNG-", 10000, 30002, "RECHNG-10000"},
      {5, "VERSAN-", 4, 9, "VERSAN-   4"},
      {5, "BEST - ", 1234567, 3000000, "BEST - 1234567"},
      {65, "ADRESS-", 123456, 300000, "ADRESS-123456"},
  };
  rt::console::Console& console = rt::console::console();
  for (const auto& c : cases) {
    showProgress(c.column, c.label, c.record, c.records);
    std::string row;
    for (int column = 0; column <= rt::console::kLastColumn; ++column)
      row += static_cast<char>(console.screen().at(kRunRow, column).character);
    EXPECT_EQ(rt::trimRight(row.substr(static_cast<std::size_t>(c.column))), c.shown);
  }
}

}  // namespace
}  // namespace exchange
