// Every text a fresh or a generated installation stores is CP850 once: no
// literal went into a table in UTF-8, and none was converted twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "generator.h"
#include "installation.h"
#include "rt/core/codepage.h"
#include "rt/db/db.h"
#include "rt/os/temporary_root_testing.h"
#include "shell/firm.h"

namespace gendata {
namespace {

// "für" in UTF-8 shows as "f├╝r" in CP850 and, read as Windows text once
// more, as "fÃ¼r": a lead byte of a converted character followed by another
// character outside ASCII.
std::optional<std::string> mojibake(std::string_view cp850) {
  constexpr unsigned char kLeads[] = {0xC2, 0xC3, 0xE2, 0xC7, 0xB6};  // ┬ ├ Ô Ã Â
  for (std::size_t i = 0; i + 1 < cp850.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp850[i]);
    const auto next = static_cast<unsigned char>(cp850[i + 1]);
    if (next >= 0x80 && std::find(std::begin(kLeads), std::end(kLeads), byte) != std::end(kLeads))
      return rt::cp850ToUtf8(cp850.substr(i >= 20 ? i - 20 : 0, 40));
  }
  return std::nullopt;
}

bool isTable(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const int version = in.get();
  return version == 0x03 || version == 0x83 || version == 0xF5;
}

// The drive path of a file under the installation root ("C/QIRA/x.dbf" is C:\QIRA\x.dbf).
std::string drivePath(const std::filesystem::path& root, const std::filesystem::path& file) {
  std::string path;
  for (const std::filesystem::path& part : std::filesystem::relative(file, root))
    path += path.empty() ? part.string() + ":" : "\\" + part.string();
  return path;
}

// Every text and memo field of every record, deleted ones too, of every table under `root`.
void expectTextsConvertedOnce(const std::filesystem::path& root) {
  int tables = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    std::string extension = entry.path().extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".dbf" || !isTable(entry.path())) continue;
    const std::string table = drivePath(root, entry.path());
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    if (!area.use(table)) {
      ADD_FAILURE() << table << " cannot be opened";
      continue;
    }
    ++tables;
    for (rt::db::RecNo record = 1; record <= area.lastRec(); ++record) {
      area.goTo(record);
      for (int field = 1; field <= area.fieldCount(); ++field) {
        const char type = area.field(field).type;
        if (type != 'C' && type != 'M') continue;
        if (const std::optional<std::string> found = mojibake(area.get(field).text()))
          ADD_FAILURE() << table << " record " << record << " " << area.field(field).name << ": " << *found;
      }
    }
    area.close();
  }
  EXPECT_GT(tables, 40) << "every table of the installation";
}

TEST(StoredTexts, TheFinderTellsMojibakeFromGermanText) {
  using namespace rt::literals;
  EXPECT_EQ(mojibake("Grüße aus Ölzenbüttel, Straße 4 ├ ┬ ─"_cp850), std::nullopt);
  EXPECT_TRUE(mojibake(rt::utf8ToCp850("f") + "\xC3\xBC" + "r").has_value()) << "UTF-8 stored as it is";
  EXPECT_TRUE(mojibake(rt::windowsToCp850("f\xC3\xBC"
                                          "r"))
                  .has_value())
      << "UTF-8 read as Windows text";
}

TEST(StoredTexts, AFreshInstallationOfAFirmWithUmlautsStoresEachTextOnce) {
  rt::os::testing::TemporaryRoot root("");
  std::ifstream file(QIRA_LONG_FIRM_FILE, std::ios::binary);
  setup::buildInstallation(
      root.path(), {},
      shell::parseFirm(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())));
  expectTextsConvertedOnce(root.path());
}

TEST(StoredTexts, AGeneratedInstallationStoresEachTextOnce) {
  rt::os::testing::TemporaryRoot root("");
  generate(root.path(), {0.002});
  expectTextsConvertedOnce(root.path());
}

}  // namespace
}  // namespace gendata
