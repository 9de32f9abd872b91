/*
 * Builds the surroundings a print test runs in and takes them down again. SetUp fixes the time,
 * attaches a scripted console and declares the named values that the print state is read from; a
 * test can then write tables, print and look at the console's lines. Tables and named values are
 * shared program-wide, so TearDown clears them before the next test.
 */
#include "print/print_testing.h"

#include "print/print_state.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/db_testing.h"
#include "rt/db/workareas.h"
#include "rt/os/paths.h"
#include "tables/catalogue.h"

namespace print::testing {

void PrintTest::SetUp() {
  rt::printer::PrinterTest::SetUp();
  // The time is in seconds since midnight: 50400 + 300 + 9 = 50709. The console below gets this
  // same clock object, so both read one time.
  clock_ = std::make_shared<rt::FakeClock>(rt::Date::fromYmd(2024, 2, 29), 14 * 3600 + 5 * 60 + 9);
  rt::setClock(clock_);
  console_ = std::make_unique<rt::console::testing::ScriptedConsole>(clock_);
  rt::Memvars& values = rt::memvars();
  values.declare("cLPTSCR", "S");
  values.declare("cBriefKopf", "n");
  values.declare("cDrucker", "HP");
  values.declare("cLPT", "LPT1");
  values.declare("aFonts", rt::Value::array());
  values.declare("nPoffX", 100);
  values.declare("nPoffY", 100);
  values.declare("cDatver", "C:\\QIRA\\");
  values.declare("cKomma", ".");
  values.declare("cPicture", "@ 99,999.99");
  values.declare("w_g", "EUR");
}

void PrintTest::TearDown() {
  // Comes first, while the tables and named values still exist.
  Drucker_aus();
  rt::db::closeAll();
  rt::db::select(1);
  rt::memvars().releaseAll();
  console_.reset();
  rt::printer::PrinterTest::TearDown();
}

void PrintTest::makeTable(std::string_view name, std::string_view layout, const std::vector<Fields>& rows) const {
  const rt::db::Structure& fields = tables::table(layout).fields;
  std::vector<std::vector<rt::Value>> values;
  for (const Fields& row : rows) {
    std::vector<rt::Value> record;
    for (const rt::db::FieldSpec& field : fields) {
      rt::Value value = field.type == 'N' ? rt::Value(0) : field.type == 'D' ? rt::Value(rt::Date()) : rt::Value("");
      // Names match in any case, and the last of two equal names wins. A name the layout lacks is
      // silently ignored, so a misspelt field keeps its blank default.
      for (const auto& [fieldName, given] : row)
        if (rt::upper(fieldName) == rt::upper(field.name)) value = given;
      record.push_back(value);
    }
    values.push_back(std::move(record));
  }
  rt::db::testing::makeTable(rt::os::hostPath("C:\\QIRA\\" + std::string(name) + ".dbf"), fields, values);
}

void PrintTest::makePrinterCommands(const Fields& record) const { makeTable("drubef", "drubef", {record}); }

std::vector<std::string> PrintTest::screen() const {
  return rt::console::testing::screenLines(console_->console().screen());
}

std::string PrintTest::screenRow(int row) const {
  return rt::console::testing::screenLine(console_->console().screen(), row);
}

}  // namespace print::testing
