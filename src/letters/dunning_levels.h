#pragma once

#include <array>
#include <string>
#include <string_view>

namespace letters {

// The payment reminder and the three dunning letters, numbered 1 to 4.
struct DunningLevel {
  int number;
  // What MAHN_ART stores and the subject's first line.
  std::string_view name;
  std::string_view templateFile;
  // The case's date field that the print stamps, and its row in the dialog.
  std::string_view dateField;
  std::string_view dateLabel;
  // The appointment text that reminds the staff of the next step; none after the last.
  std::string_view followUp;
};

inline constexpr int kLevelCount = 4;

// An Argument error outside 1 to 4.
const DunningLevel& dunningLevel(int number);

// The level a stored MAHN_ART names, compared without trailing blanks and
// without regard to case; 0 for none.
int levelNamed(std::string_view name);

// One letter: parts 1 to 10 (address, place and date, subject, salutation,
// opening text, table or amount, closing text, greeting, signature,
// enclosures) and the level they belong to. An empty part is built afresh.
struct LetterParts {
  std::array<std::string, 10> texts;
  int level = 0;

  std::string& part(int number) { return texts.at(static_cast<std::size_t>(number - 1)); }
  const std::string& part(int number) const { return texts.at(static_cast<std::size_t>(number - 1)); }
};

}  // namespace letters
