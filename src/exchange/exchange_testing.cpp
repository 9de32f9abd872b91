/*
 * Sets up an installation for the exchange tests, writes records as a save does, and reads tables
 * back as comparable texts. save() and saveNew() pass through the change tracking, while put()
 * appends straight to a table and records nothing. LaptopTest adds the office's directory beside
 * the laptop's; onLaptop() and inOffice() switch sides by changing shared variables and reopening
 * the tables. arrangeDay() uses all of these to prepare both sides, and typeRemainingAnswers()
 * queues the keys that a run will ask for.
 */
#include "exchange/exchange_testing.h"

#include <unistd.h>
#include <QMessageBox>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "exchange/laptop_run.h"
#include "exchange/recorder.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/expr/conversions.h"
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
  // The record is committed while still locked, so another user cannot lock it before it is
  // stored.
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

// The before image is read ahead of the change, since afterwards the old values are gone from the
// record. change() writes to the record the area stands on, so `record` must be that one. The
// commit at the end stores the change and its tracking together.
bool ExchangeTest::save(int area, rt::db::RecNo record, const tables::Record& fields, std::string_view mode) {
  RecordImage before = SatzGet(area, record);
  rt::db::Transaction store("Speichern");
  change(area, fields);
  const bool recorded = Trckng(area, record, before, mode);
  store.commit();
  return recorded;
}

bool ExchangeTest::saveNew(int area, const tables::Record& fields, std::string_view mode) {
  // The number one past the last record has no contents yet, so the image is blank. It must be
  // read before add(): with 4 records it asks for 5, which add() then fills.
  RecordImage before = SatzGet(area, rt::db::area(area).lastRec() + 1);
  rt::db::Transaction store("Speichern");
  const rt::db::RecNo record = add(area, fields);
  const bool recorded = Trckng(area, record, before, mode);
  store.commit();
  return recorded;
}

StoppingClock::StoppingClock(int stop, std::function<void(int reading)> read)
    : FakeClock(rt::Date::fromYmd(2024, 3, 15)), stop_(stop), read_(std::move(read)) {}

rt::Date StoppingClock::today() const {
  reading();
  return FakeClock::today();
}

double StoppingClock::seconds() const {
  reading();
  return FakeClock::seconds();
}

void StoppingClock::reading() const {
  // The callback is told before the stop is tested, so it hears of the last reading too. Counting
  // starts at 1, so a stop of 0 never matches.
  read_(++readings_);
  // pause() returns after a handled signal, so the loop goes back to waiting and only the end of
  // the process leaves it.
  if (readings_ == stop_)
    for (;;) ::pause();
}

// Positions count from 1 and must not go beyond 20: {3, 'X'} sets the character at index 2.
std::string flag(std::initializer_list<std::pair<int, char>> positions) {
  std::string flags(20, ' ');
  for (auto [position, character] : positions) flags[static_cast<std::size_t>(position - 1)] = character;
  return flags;
}

void ExchangeTest::empty(std::string_view table) { tables::installTable(tables::table(table), "C:\\QIRA\\"); }

std::vector<std::string> ExchangeTest::raw(std::string_view table, std::string_view field) {
  // The setting outlives this call and would change what later reads see, so it is noted here and
  // put back at the end.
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
  // A missing table has to be caught here, as the opening below is expected to succeed.
  if (!rt::os::fileExists(name + ".dbf")) return 0;
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(area.use(name));
  const int count = static_cast<int>(area.lastRec());
  area.close();
  return count;
}

void ExchangeTest::answerBoxes(int count) {
  // A new script replaces the one before, so counts do not add up over calls. The texts in shown_
  // stay until a test clears them.
  script_ = std::make_unique<rt::gui::testing::DialogScript>();
  for (int box = 0; box < count; ++box)
    script_->then("messageBox", [this](QWidget& window) {
      rt::gui::testing::hesitate();
      // The text is taken before Enter is pressed, because the key closes the box.
      shown_.push_back(static_cast<QMessageBox&>(window).text().toStdString());
      rt::gui::testing::press(window, rt::gui::kEnter);
    });
}

}  // namespace exchange::testing

namespace exchange::testing {

namespace {

// The laptop's system number, beside the office workstation 14 of ExchangeTest.
constexpr std::string_view kLaptopSystem = "10";
// The tables the run carries, base tables and tracking tables.
constexpr std::string_view kRunTables[] = {"best",  "vbest",  "vers",  "auftr",  "vv",
                                           "tbest", "tvbest", "tvers", "tauftr", "tvv"};

// Texts lose only their trailing blanks, so "  1200" keeps the leading ones, while the number 1200
// is stripped on both sides. A date becomes its digits, 20240301 for 1 March 2024, and a kind not
// listed gives an empty text.
std::string text(const rt::Value& value) {
  if (value.isText()) return rt::trimRight(value.text());
  if (value.isNumber()) return rt::trim(rt::expr::str(value.numberWithFormat()));
  if (value.isDate()) return rt::trim(value.date().dtos());
  if (value.isLogical()) return value.logical() ? "T" : "F";
  return "";
}

}  // namespace

LaptopTest::LaptopTest() {
  std::filesystem::create_directories(root_.path() / "M" / "QIRA");
  for (std::string_view table : kRunTables) tables::installTable(tables::table(table), std::string(kOffice));
  tables::installTable(tables::table("art"), std::string(kOffice));
  rt::db::WorkArea& settings = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(settings.use("C:\\QIRA\\MWSTDAT", {.exclusive = true}));
  // Nothing is appended: the number goes into the record the table stands on when opened.
  settings.put("SYSTEM", std::string(kLaptopSystem));
  settings.close();
}

void LaptopTest::onLaptop(bool preNeed) {
  // The work areas may still hold the other side's tables, so they are closed before the directory
  // and system number change. The set is opened last, under the new values.
  rt::db::closeAll();
  rt::memvars().set("cDatver", std::string(kLaptop));
  rt::memvars().set("cSystem", std::string(kLaptopSystem));
  preNeed ? openPreNeed() : openCases();
}

void LaptopTest::inOffice(bool preNeed) {
  rt::db::closeAll();
  rt::memvars().set("cDatver", std::string(kOffice));
  rt::memvars().set("cSystem", "14");
  preNeed ? openPreNeed() : openCases();
}

void LaptopTest::runLaptop() {
  rt::db::closeAll();
  rt::memvars().set("cDatver", std::string(kOffice));
  // Network work: the settings loader makes every workstation number 1.
  rt::memvars().set("cLon", "N");
  rt::memvars().set("cSystem", "1");
  TTPRO5CS();
}

void ExchangeTest::put(std::string_view directory, std::string_view table, const std::vector<tables::Record>& rows,
                       bool deleted) {
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(area.use(std::string(directory) + std::string(table)));
  // The indexes are opened before the first append so that each new record is entered in them;
  // rows() later reads in the order of the first.
  for (const tables::IndexSpec& index : tables::table(table).indexes)
    area.openIndex(std::string(directory) + index.file);
  for (const tables::Record& row : rows) {
    EXPECT_TRUE(area.appendBlank());
    for (const auto& [field, value] : row) area.put(field, value);
    if (deleted) area.deleteRecord();
  }
  area.close();
}

std::vector<std::string> ExchangeTest::rows(std::string_view directory, std::string_view table,
                                            const std::vector<std::string>& fields) {
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(area.use(std::string(directory) + std::string(table)));
  const tables::TableSpec& spec = tables::table(table);
  if (!spec.indexes.empty()) area.openIndex(std::string(directory) + spec.indexes.front().file);
  std::vector<std::string> records;
  for (area.goTop(); !area.eof(); area.skip()) {
    std::string record;
    // Fields come out in the table's own order, whatever the order of the names asked for.
    for (int n = 1; n <= area.fieldCount(); ++n) {
      const std::string& name = area.field(n).name;
      if (!fields.empty() && std::find(fields.begin(), fields.end(), name) == fields.end()) continue;
      // The bar is added only once the record has some text, so leading blank fields leave none:
      // blank and "Anna" give "Anna", but "Meier" and blank give "Meier|".
      record += (record.empty() ? "" : "|") + text(area.get(n));
    }
    records.push_back(record);
  }
  area.close();
  return records;
}

std::map<std::string, std::vector<std::string>> LaptopTest::snapshot() {
  std::map<std::string, std::vector<std::string>> tables;
  for (std::string_view directory : {kLaptop, kOffice})
    for (std::string_view table : kRunTables)
      tables[std::string(directory.substr(0, 2)) + std::string(table)] = rows(directory, table);
  return tables;
}

void LaptopTest::arrangeDay() {
  const tables::Record meier = {{"AUFTRNR", 500}, {"NAME", "Meier"}, {"VORNAME", "Anna"}};
  const tables::Record contract = {{"AUFTRNR", 4711}, {"NAME", "Vorsorge"}};
  const tables::Record aok = {{"VERSKZ", "AOK"}, {"NAME1", "AOK Bayern"}, {"PLZ_ORT", "80331 Muenchen"}};
  const std::vector<tables::Record> lines = {{{"AUFTRNR", 500}, {"RN", "2"}, {"ZEILE", "1"}, {"BEZEICH", "Alt"}},
                                             {{"AUFTRNR", 500}, {"RN", "3"}, {"ZEILE", "1"}, {"BEZEICH", "Bleibt"}}};
  const tables::Record insurance = {{"AUFTRNR", 500}, {"BB", "03"}, {"VERSKZ", "AOK"}};
  // Both sides start from the same records, written without tracking, so only the saves further
  // down count as changes.
  for (std::string_view side : {kLaptop, kOffice}) {
    put(side, "best", {meier});
    put(side, "vbest", {contract});
    put(side, "vers", {aok});
    put(side, "auftr", lines);
    put(side, "vv", {insurance});
  }
  // The office already has its own case 1200, "Buero", when the laptop makes a 1200, "Neu", below.
  // The two are different cases under one number, which is why the first of the dayPrompts() ends
  // in a new one.
  put(kOffice, "best", {{{"AUFTRNR", 1200}, {"NAME", "Buero"}}});
  put(kOffice, "auftr", {{{"AUFTRNR", 1200}, {"RN", "1"}, {"ZEILE", "1"}, {"BEZEICH", "Fremd"}}});
  inOffice();
  // Case 500 is changed on both sides but in different fields, VORNAME here and NAME on the
  // laptop.
  save(1, 1, {{"VORNAME", "Berta"}});

  onLaptop();
  save(1, 1, {{"NAME", "Schulz"}});
  saveNew(1, {{"AUFTRNR", 1200}, {"NAME", "Neu"}});
  save(5, 2, {{"NAME1", "AOK Bayern Nord"}});
  saveNew(5, {{"VERSKZ", "NEU1"}, {"NAME1", "Neue Kasse"}});
  saveNew(3, {{"AUFTRNR", 1200}, {"RN", "1"}, {"ZEILE", "1"}, {"BEZEICH", "Sarg"}});
  saveNew(3, {{"AUFTRNR", 1200}, {"RN", "1"}, {"ZEILE", "2"}, {"BEZEICH", "Urne"}});
  save(3, 1, {{"BEZEICH", "Neu"}});
  saveNew(3, {{"AUFTRNR", 500}, {"RN", "2"}, {"ZEILE", "2"}, {"BEZEICH", "Kranz"}});
  save(2, 1, {{"BEZ_AM", rt::Date::fromYmd(2024, 3, 1)}});
  saveNew(2, {{"AUFTRNR", 1200}, {"BB", " 1"}, {"VERSKZ", "NEU1"}});
  // The contracts are in the pre-need set, so the sets are switched before they are saved, with
  // "V" in place of the default mode "B".
  onLaptop(true);
  save(1, 1, {{"VORNAME", "Karl"}}, "V");
  saveNew(1, {{"AUFTRNR", 900}, {"NAME", "Neue Vorsorge"}}, "V");
  rt::db::closeAll();
}

const std::vector<LaptopTest::Prompt>& LaptopTest::dayPrompts() {
  // The keys follow the dialogue of askOfficeKey(). For case 1200, Enter leaves the preset number,
  // which the office has taken, "n" declines to keep it, and 1350 is entered instead. For contract
  // 900, Enter alone is enough, and for the address NEU2 is typed over the preset.
  static const std::vector<Prompt> prompts = {
      {1, Renumbering::Cases, "  1200", "\rn1350\r"},
      {2, Renumbering::Contracts, "   900", "\r"},
      {3, Renumbering::Addresses, "NEU1", "NEU2\r"},
  };
  return prompts;
}

void LaptopTest::typeRemainingAnswers(int steps) {
  std::optional<RunState> left;
  // The run state is opened only when its table exists. Without it no key counts as accepted, and
  // the answers to all prompts up to `steps` are typed, in the order of the list.
  if (rt::os::fileExists(std::string(kLaptop) + "ttlauf.dbf")) left.emplace(std::string(kLaptop));
  for (const Prompt& prompt : dayPrompts())
    if (prompt.step <= steps && (!left || !left->accepted(prompt.list, prompt.key))) console_.type(prompt.keys);
}

}  // namespace exchange::testing
