#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace invoiceprint {

// The lines of a text at most `width` characters long: broken at its line
// ends, and a longer line at its last blank that fits (a word longer than the
// width is cut), so that no part of a line is lost. What a longer line leaves
// over runs on into the next line of its paragraph, as a paragraph is set:
// one with text that begins with neither a blank nor ">" (a table's or a
// heading's line stands alone).
std::vector<std::string> wrapLines(std::string_view text, std::size_t width);

// Whether a file name is of a kind: its last four characters, in upper case,
// occur in `kinds` (".TXT", ".JPG.BMP"). An empty name is of no kind.
bool ofKind(std::string_view name, std::string_view kinds);

// Whether the name is of a letterhead picture (.JPG, .BMP) in the data directory.
bool letterheadPicture(std::string_view name);

// A text file of the data directory, read whole from the Windows code page;
// none when there is no such file.
std::optional<std::string> dataTextFile(std::string_view name);

// The local settings table, open in the prints' area while it lives.
class SettingsRecord {
 public:
  SettingsRecord();
  ~SettingsRecord();
  SettingsRecord(const SettingsRecord&) = delete;
  SettingsRecord& operator=(const SettingsRecord&) = delete;

  bool has(std::string_view field) const;
  // A text field trimmed; empty when the installed table lacks it.
  std::string text(std::string_view field) const;
};

}  // namespace invoiceprint
