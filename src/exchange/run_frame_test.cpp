#include "exchange/run_frame.h"

#include <gtest/gtest.h>

#include "exchange/exchange_testing.h"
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

}  // namespace
}  // namespace exchange
