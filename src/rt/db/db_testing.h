#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "rt/core/value.h"
#include "rt/db/db.h"

namespace rt::db::testing {

// A fresh directory under the system's temporary directory, removed with everything in it at the end.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file(std::string_view name) const { return path_ / std::string(name); }

 private:
  std::filesystem::path path_;
};

// Creates a table (with its memo file when the layout has a memo field) at
// `path` and appends the rows, each a value per field in field order.
void makeTable(const std::filesystem::path& path, const Structure& fields,
               const std::vector<std::vector<Value>>& rows = {});

// Overwrites `count` bytes of a table file's record with zero bytes, from
// byte `from` of the record (0 is its deletion flag), as a lost sector or a
// torn copy leaves it.
void zeroRecordBytes(const std::filesystem::path& table, RecNo record, std::size_t from, std::size_t count);

// Writes `count` into a table file's header, its records left as they are.
void setRecordCount(const std::filesystem::path& table, std::uint32_t count);

// A stand-in for the expression evaluator: each known text evaluates its
// routine; any other text is a Syntax error.
void installExpressions(std::map<std::string, std::function<Value()>> expressions);

// Every test in a fresh temporary directory that is the default directory for
// names without a drive; tables closed and the table settings back to their
// defaults at the end.
class TableTest : public ::testing::Test {
 protected:
  TableTest();
  ~TableTest() override;
  std::filesystem::path file(std::string_view name) const { return directory_.file(name); }
  std::string name(std::string_view file) const { return directory_.file(file).string(); }

  TempDirectory directory_;

 private:
  std::string previousDirectory_;
};

}  // namespace rt::db::testing
