/*
 * Gives the table tests their folder, their tables, ways to damage a table file, and expressions
 * made of plain functions. The fixture ties these together: it makes a temporary folder the
 * default directory, and at the end closes the tables and resets the shared settings before the
 * folder is removed. The damaging helpers write to the file directly, past the work areas.
 */
#include "rt/db/db_testing.h"

#include <fstream>

#include "rt/core/error.h"
#include "rt/os/paths.h"
#include "rt/os/test_folders_testing.h"

namespace rt::db::testing {

TempDirectory::TempDirectory() { path_ = os::testing::newTestFolder("qira-db"); }

TempDirectory::~TempDirectory() {
  std::error_code ec;
  // The error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

void zeroRecordBytes(const std::filesystem::path& table, RecNo record, std::size_t from, std::size_t count) {
  std::fstream file(table, std::ios::in | std::ios::out | std::ios::binary);
  unsigned char head[12] = {};
  file.read(reinterpret_cast<char*>(head), sizeof head);
  // Both lengths are stored low byte first. The bytes are unsigned because a signed 0x80 or above
  // would turn negative when widened.
  const std::size_t headLength = head[8] | head[9] << 8;
  const std::size_t recordLength = head[10] | head[11] << 8;
  ASSERT_LE(from + count, recordLength) << table;
  // Records count from 1, so record 2 starts one record length after the header. The seek is also
  // required between reading and writing the same stream.
  file.seekp(static_cast<std::streamoff>(headLength + (record - 1) * recordLength + from));
  const std::string zeros(count, '\0');
  file.write(zeros.data(), static_cast<std::streamsize>(count));
  ASSERT_TRUE(file.good()) << table;
}

void setRecordCount(const std::filesystem::path& table, std::uint32_t count) {
  std::fstream file(table, std::ios::in | std::ios::out | std::ios::binary);
  // Low byte first: a count of 258 is written as 2, 1, 0, 0.
  const char bytes[4] = {static_cast<char>(count & 0xFF), static_cast<char>((count >> 8) & 0xFF),
                         static_cast<char>((count >> 16) & 0xFF), static_cast<char>((count >> 24) & 0xFF)};
  file.seekp(4);
  file.write(bytes, sizeof bytes);
  ASSERT_TRUE(file.good()) << table;
}

void makeTable(const std::filesystem::path& path, const Structure& fields,
               const std::vector<std::vector<Value>>& rows) {
  createTable(path.string(), fields);
  WorkArea& table = area(freeArea());
  OpenOptions options;
  options.exclusive = true;
  options.alias = "_MAKETABLE";
  if (!table.use(path.string(), options)) throw Error(Error::Kind::Lock, "USE", "Tabelle gesperrt", path.string());
  for (const auto& row : rows) {
    EXPECT_TRUE(table.appendBlank());
    // Fields are numbered from 1, and a short row leaves its remaining fields blank.
    for (std::size_t i = 0; i < row.size(); ++i) table.put(static_cast<int>(i) + 1, row[i]);
  }
  table.close();
}

namespace {

class RoutineExpression : public Expression {
 public:
  explicit RoutineExpression(std::function<Value()> routine) : routine_(std::move(routine)) {}
  Value evaluate() override { return routine_(); }

 private:
  std::function<Value()> routine_;
};

}  // namespace

void installExpressions(std::map<std::string, std::function<Value()>> expressions) {
  // The compiler owns the map, and each compiled expression copies its routine, so neither depends
  // on the caller's objects.
  setExpressionCompiler([expressions = std::move(expressions)](std::string_view text) -> std::unique_ptr<Expression> {
    auto it = expressions.find(std::string(text));
    if (it == expressions.end())
      throw Error(Error::Kind::Syntax, "COMPILE", "unbekannter Ausdruck " + std::string(text));
    return std::make_unique<RoutineExpression>(it->second);
  });
}

TableTest::TableTest() : previousDirectory_(os::defaultDirectory()) {
  os::setDefaultDirectory(directory_.path().string() + "/");
}

TableTest::~TableTest() {
  // An Error leaving a destructor would end the whole test run, and the settings below must be
  // reset even when closing fails.
  try {
    closeAll();
  } catch (const Error&) {
  }
  select(1);
  setNetErr(false);
  setExclusiveUse(false);
  setDeletedHidden(false);
  setSoftSeek(false);
  os::setDefaultDirectory(previousDirectory_);
}

}  // namespace rt::db::testing
