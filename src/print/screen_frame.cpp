/*
 * Draws the standard screen frame and clears or writes inside its body without touching the
 * borders. The body helpers clamp their columns to the inside of the frame before they pass them
 * on, and writeInBody blanks its row through clearInBody before it writes. Everything lands on the
 * one shared console.
 */
#include "print/screen_frame.h"

#include <algorithm>
#include <string>

#include "print/print_state.h"
#include "print/print_values.h"
#include "print/value_names.h"
#include "rt/console/screen.h"
#include "rt/console/text_console.h"
#include "rt/console/word_cut.h"
#include "rt/core/value.h"
#include "rt/expr/registry.h"

namespace print {

// The frame names the installation's firm, as the main screen's header does;
// the sample firm's word where the firm is not known.
void BILD() {
  constexpr std::size_t kFirmPlace = 23;
  const rt::Value own = rt::expr::callIfRegistered("FirmaImRahmen");
  // At most 21 of the 23 columns go to the name, so a blank stays on either side and the
  // subtraction below can't wrap. A 10-character name gets 6 blanks before it and 7 after.
  const std::string firm = own.isText() ? own.text().substr(0, kFirmPlace - 2) : "Verezovavizezirizuvad";
  const std::size_t left = (kFirmPlace - firm.size()) / 2;
  Sage(1, 50, rt::padRight(std::string(left, ' ') + firm, kFirmPlace));
  Sage(1, 76, textValue(var::xdmeu, "") + "/" + textValue(var::cLon, ""));
  rt::console::Console& console = rt::console::console();
  console.box(0, 0, 4, 79, rt::console::kDoubleFrame);
  // Both boxes use row 4. The body box comes second, so its top corners are the ones that stay
  // there.
  console.box(4, 0, 24, 79, rt::console::kDoubleFrame);
  console.box(2, 50, 2, 72, rt::console::kDoubleFrame);
}

void clearInBody(int row, int left, int right) {
  rt::console::console().clear(row, std::max(left, 1), row, std::min(right, kBodyLastColumn));
}

void writeInBody(int row, int column, int leftmost, std::string_view text) {
  clearInBody(row, leftmost, kBodyLastColumn);
  const std::string shown = rt::trimRight(text);
  // Ten characters meant for column 75 move to 79 - 10 = 69 and end at column 78. A hundred
  // characters would start at -21, so they start at `leftmost` and are cut.
  const int at = std::max(leftmost, std::min(column, kBodyLastColumn + 1 - static_cast<int>(shown.size())));
  Sage(row, at, rt::console::cutAtWord(shown, static_cast<std::size_t>(kBodyLastColumn + 1 - at)));
}

void clearBody(int row, int column) {
  constexpr int kBodyFirstRow = 5;
  rt::console::console().clear(std::max(row, kBodyFirstRow), std::max(column, 1), kBodyLastRow, kBodyLastColumn);
}

}  // namespace print
