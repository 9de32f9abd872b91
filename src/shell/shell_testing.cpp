/*
 * Gives shell tests their table data and a log of the routines the shell calls. Each table helper
 * opens its table exclusively in a free work area and closes it before returning, so a test must
 * not hold that table open when it calls one. The call log and the list of names being logged are
 * static and outlive a single test, as do the registered recorders, so the constructor empties
 * both before EngineSetup runs.
 */
#include "shell/shell_testing.h"

#include <QImage>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/expr/registry.h"
#include "shell/startup.h"

namespace shell::testing {

namespace {

std::vector<std::string>& recorded() {
  static std::vector<std::string> calls;
  return calls;
}

// Names recorded in this test; other tests' recorders stay registered but silent.
std::vector<std::string>& recording() {
  static std::vector<std::string> names;
  return names;
}

// The caller closes the area. A failed open is only noted by EXPECT_TRUE, so the helper carries on
// and still returns the area.
rt::db::WorkArea& openExclusive(std::string_view name) {
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions exclusive;
  exclusive.exclusive = true;
  EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(name), exclusive));
  return area;
}

void fill(rt::db::WorkArea& area, const tables::Record& record) {
  for (const auto& [field, value] : record) area.put(field, value);
}

}  // namespace

ShellTest::ShellTest() {
  rt::memvars().releaseAll();
  recorded().clear();
  recording().clear();
  // Comes last, since releaseAll would wipe any variable set before it.
  EngineSetup();
}

ShellTest::~ShellTest() { recording().clear(); }

void ShellTest::setSettings(const tables::Record& fields) {
  rt::db::WorkArea& area = openExclusive("MWSTDAT");
  area.goTop();
  fill(area, fields);
  area.close();
}

rt::Value ShellTest::settingsField(std::string_view name) {
  rt::db::WorkArea& area = openExclusive("MWSTDAT");
  area.goTop();
  rt::Value value = area.get(name);
  area.close();
  return value;
}

void ShellTest::copySettings(std::string_view target, const std::function<bool(std::string_view field)>& keep) {
  // `keep` gets names in lower case, whatever the table's own spelling, so tests compare with
  // "beststr", not "BESTSTR".
  reshapeSettings(target, [&keep](const rt::db::FieldSpec& field) {
    return keep(rt::lower(field.name)) ? std::optional(field) : std::nullopt;
  });
}

void ShellTest::reshapeSettings(
    std::string_view target, const std::function<std::optional<rt::db::FieldSpec>(const rt::db::FieldSpec&)>& reshape) {
  rt::db::WorkArea& area = openExclusive("MWSTDAT");
  rt::db::Structure fields;
  for (const rt::db::FieldSpec& field : area.structure())
    if (std::optional<rt::db::FieldSpec> kept = reshape(field)) fields.push_back(*kept);
  // Closed before appendFrom below reads the same table by its path; the exclusive hold would be
  // in its way.
  area.close();
  rt::db::createTable(target, fields);
  rt::db::WorkArea& copy = rt::db::area(rt::db::freeArea());
  ASSERT_TRUE(copy.use(target, {.exclusive = true}));
  rt::db::appendFrom(copy, "C:\\QIRA\\MWSTDAT");
  copy.close();
}

void ShellTest::addCase(double number, std::string_view salutation, std::string_view firstName, std::string_view name) {
  rt::db::WorkArea& area = openExclusive("best");
  // The indexes must be open before the append, or the new record's keys would not reach them.
  for (const tables::IndexSpec& index : tables::table("best").indexes) area.openIndex("C:\\QIRA\\" + index.file);
  EXPECT_TRUE(area.appendBlank());
  fill(area, {{"auftrnr", number}, {"anrede", salutation}, {"vorname", firstName}, {"name", name}});
  area.close();
}

void ShellTest::record(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    recording().push_back(name);
    // `name` is captured by value because the recorder outlives the caller's vector. The list is
    // looked up at call time, which silences recorders left by earlier tests. With prog holding
    // the text "A", a routine X is logged as "X(A)"; with prog missing or not text, as "X".
    rt::expr::routines().add(name, [name](std::vector<rt::Value>&) {
      if (std::find(recording().begin(), recording().end(), name) != recording().end()) {
        const rt::Value* prog = rt::memvars().find("prog");
        recorded().push_back(name + (prog && prog->isText() ? "(" + prog->text() + ")" : std::string()));
      }
      return rt::Value();
    });
  }
}

const std::vector<std::string>& ShellTest::calls() const { return recorded(); }

std::vector<std::string> ShellTest::screen() const {
  return rt::console::testing::screenLines(rt::console::console().screen());
}

std::string ShellTest::colourAt(int row, int column) const {
  return rt::console::testing::colourAt(rt::console::console().screen(), row, column);
}

void ShellTest::writeLetterhead(std::string_view file) const {
  QImage letterhead(124, 175, QImage::Format_RGB32);
  // A new QImage has undefined pixels until it is filled.
  letterhead.fill(Qt::white);
  ASSERT_TRUE(letterhead.save(QString::fromStdString((drive() / "QIRA" / file).string()), "BMP"));
}

bool ShellTest::drawsPicture(const std::filesystem::path& pdf) {
  std::ifstream bytes(pdf, std::ios::binary);
  const std::string contents((std::istreambuf_iterator<char>(bytes)), std::istreambuf_iterator<char>());
  // Matches this exact spelling in the raw bytes. A file that cannot be opened reads as empty and
  // gives false.
  return contents.find("/Subtype/Image") != std::string::npos;
}

}  // namespace shell::testing
