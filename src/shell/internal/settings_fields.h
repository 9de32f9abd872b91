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
// the server's copy keeps, which the table in `settings` lacks, by name.
std::vector<std::string> missingSettingsFields(const rt::db::WorkArea& settings);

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
