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

// The fields of the settings table that the loader reads or a take-over of
// the server's copy keeps, which the table in `settings` lacks or holds with
// another type or width than the installation's layout, by name: a value of
// the wrong type ends every start that reads it.
struct UnfitFields {
  std::vector<std::string> missing;
  std::vector<std::string> mistyped;
  bool empty() const { return missing.empty() && mistyped.empty(); }
  // Both lists in German, "" when empty.
  std::string text() const;
};
UnfitFields unfitSettingsFields(const rt::db::WorkArea& settings);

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
