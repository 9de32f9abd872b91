#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "letters/dunning_levels.h"
#include "rt/core/date.h"
#include "tables/whole_store.h"

namespace letters {

// What a print did besides the letter.
struct PrintOutcome {
  // The level whose date field of the case got `stamp`; 0 for none.
  int stampedLevel = 0;
  rt::Date stamp;
  // Left out for want of a date in the letter: the stamp (part 2 holds
  // none), the follow-up appointment (part 7 holds none).
  bool stampLeftOut = false;
  bool followUpLeftOut = false;
};

// MahnDruck: prints the letter on the page printer, in 12-point Times New
// Roman from row 7, column 5, an account table in part 6 in 11-point Courier
// New bold, on the installation's letterhead, or else with the firm as its
// sender (shell::printSender); a salutation before an opening text that begins with a capital
// ends with "!" in `parts` too. Then it stamps the letter's date into the date
// field of `shownLevel` (of level 4 also for a subject "3. MAHNUNG") and adds
// the follow-up appointment of `parts.level` two days after the payment date,
// unless the appointments hold it already; `keep` stores with them what the
// caller keeps of the print. These are one store, told through `tell` when it
// is taken back: then the outcome says nothing stamped or left out. The print
// state, the work area and the font list are as before afterwards. Nothing
// when the printer failed and the user gave up: then nothing is stamped or
// added.
std::optional<PrintOutcome> MahnDruck(LetterParts& parts, int shownLevel, const std::function<void()>& keep = {},
                                      const tables::Tell& tell = {});

// DatumErsetzen: the text with its first date ("dd.mm.yyyy") after today
// replaced by `dateText`.
std::string DatumErsetzen(std::string_view text, std::string_view dateText);

// MahnDatum: the first date in the text after today minus 30 days.
std::optional<rt::Date> MahnDatum(std::string_view text);

}  // namespace letters
