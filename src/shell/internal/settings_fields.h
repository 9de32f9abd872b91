#pragma once

#include <string>
#include <vector>

#include "rt/db/workarea.h"

namespace shell {

// A code word: its settings value, its field in the settings table, and the
// letter the settings screen shows it under ("" for the master word).
struct CodeWord {
  std::string value;
  std::string field;
  std::string letter;
};

// The master word, words 1 to 9, S and P, in the order the screen shows them.
const std::vector<CodeWord>& codeWords();

// Whose reads a check of the settings table covers: the loader's and the
// take-over's, which every start makes, or every part's, which the table
// must serve before it replaces the local one. The installation's layout
// lists every field a part reads; a field it marks optional may be missing.
enum class SettingsReaders { Loader, Program };

// The fields of the settings table that `readers` read, which the table in
// `settings` lacks or holds with another type or width than the
// installation's layout, by name: a value of the wrong type ends every start
// or print that reads it.
struct UnfitFields {
  std::vector<std::string> missing;
  std::vector<std::string> mistyped;
  bool empty() const { return missing.empty() && mistyped.empty(); }
  // Both lists in German, "" when empty.
  std::string text() const;
};
UnfitFields unfitSettingsFields(const rt::db::WorkArea& settings, SettingsReaders readers);

// A money field-name value: the DM and the EUR field it names. Its twin, the
// same name followed by "h", names the other one.
struct CurrencyName {
  std::string value;
  std::string dm;
  std::string eur;
};

const std::vector<CurrencyName>& currencyNames();

// Points every money field-name value at the leading currency's field and its
// twin at the other.
void setCurrencyNames(bool dmLeading);

}  // namespace shell
