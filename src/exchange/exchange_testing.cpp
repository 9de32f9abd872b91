#include "exchange/exchange_testing.h"

#include <QMessageBox>

#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/gui/geometry.h"
#include "rt/gui/keys.h"
#include "rt/os/listing.h"
#include "tables/installation.h"
#include "tables/table_sets.h"

namespace exchange::testing {

ExchangeTest::ExchangeTest() {
  rt::gui::testing::application();
  rt::gui::setDesktopSize({800, 600});
  rt::Memvars& values = rt::memvars();
  values.set("cSystem", "14");
  values.declareRunWide("cUserName", "anna");
  values.declareRunWide("cPCName", "PC-ANNA");
  answerBoxes(0);
}

ExchangeTest::~ExchangeTest() {
  script_.reset();
  rt::gui::clearDesktopSize();
}

void ExchangeTest::openCases() {
  rt::memvars().set("schdat", "1110100");
  tables::DATEI();
}

void ExchangeTest::openPreNeed() {
  rt::memvars().set("schdat", "1110100");
  tables::VDATEI();
}

rt::db::RecNo ExchangeTest::add(int area, const tables::Record& fields) {
  rt::db::WorkArea& table = rt::db::area(area);
  EXPECT_TRUE(table.appendBlank());
  for (const auto& [field, value] : fields) table.put(field, value);
  table.commit();
  table.unlockAll();
  return table.recNo();
}

void ExchangeTest::change(int area, const tables::Record& fields) {
  rt::db::WorkArea& table = rt::db::area(area);
  EXPECT_TRUE(table.lock());
  for (const auto& [field, value] : fields) table.put(field, value);
  table.commit();
  table.unlockAll();
}

std::string flag(std::initializer_list<std::pair<int, char>> positions) {
  std::string flags(20, ' ');
  for (auto [position, character] : positions) flags[static_cast<std::size_t>(position - 1)] = character;
  return flags;
}

void ExchangeTest::empty(std::string_view table) { tables::installTable(tables::table(table), "C:\\QIRA\\"); }

std::vector<std::string> ExchangeTest::raw(std::string_view table, std::string_view field) {
  const bool hidden = rt::db::deletedHidden();
  rt::db::setDeletedHidden(false);
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table)));
  std::vector<std::string> values;
  for (area.goTop(); !area.eof(); area.skip()) values.push_back(area.get(field).text());
  area.close();
  rt::db::setDeletedHidden(hidden);
  return values;
}

int ExchangeTest::records(std::string_view table) {
  const std::string name = "C:\\QIRA\\" + std::string(table);
  if (!rt::os::fileExists(name + ".dbf")) return 0;
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(area.use(name));
  const int count = static_cast<int>(area.lastRec());
  area.close();
  return count;
}

void ExchangeTest::answerBoxes(int count) {
  script_ = std::make_unique<rt::gui::testing::DialogScript>();
  for (int box = 0; box < count; ++box)
    script_->then("messageBox", [this](QWidget& window) {
      shown_.push_back(static_cast<QMessageBox&>(window).text().toStdString());
      rt::gui::testing::press(window, rt::gui::kEnter);
    });
}

}  // namespace exchange::testing
