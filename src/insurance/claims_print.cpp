/*
 * Prints the letter for the current insurance line, or one for each line of the case, and then
 * offers to print the envelopes. Each letter is a job of its own, and its envelope is collected
 * right after it, while the scratch table still stands on that line. The envelopes are asked about
 * only when the letters came out.
 */
#include <vector>

#include "dialogs/modal_dialog.h"
#include "insurance/internal/claim_letter.h"
#include "insurance/internal/claims.h"
#include "insurance/internal/lines.h"
#include "print/envelope_position.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/geometry.h"
#include "tables/work_areas.h"

namespace insurance {

namespace {

using namespace rt::literals;
using rt::db::WorkArea;

constexpr int kSettingsArea = 9;
// Rows of a small envelope's address above a large one's.
constexpr int kSmallEnvelopeRise = 8;

// The letter of the current line as one print job.
void VERSDRUCK1() {
  const LetterCodes codes(false);
  rt::db::select(tables::kScratchLineArea);
  print::setValue("nP", rt::Value(2));
  print::Drucker_anW(2);
  placeLetter(scratchLines(), currentCase(), codes, LetterStyle::Dialog);
  print::Drucker_aus();
}

}  // namespace

// Returns true on every path, also when the letters were not printed. A cZeile beginning with "A"
// stands for all lines of the case, anything else for the current one.
bool VersDruck(std::string_view cAuf, QWidget* owner, std::string_view cZeile) {
  rt::db::SelectScope caller(rt::db::selected());
  print::EnvelopePosition position = print::envelopePosition(kSettingsArea);
  rt::db::select(tables::kScratchLineArea);
  WorkArea& lines = scratchLines();
  const std::string deceased = rt::db::area(tables::kCaseArea).get("name").text();
  std::vector<Envelope> envelopes;
  const auto print = [&] {
    VERSDRUCK1();
    envelopes.push_back(envelopeOf(lines, deceased));
  };
  // The dialog stays on the line it stood on while it asks for the envelopes.
  const rt::db::RecNo standing = lines.recNo();
  const bool printed = print::printRetrying([&] {
    // The function may run again on a retry; without this the envelopes of the failed attempt
    // would be kept twice.
    envelopes.clear();
    if (cZeile.starts_with("A")) {
      const double number = rt::expr::val(cAuf).value;
      // Stops at the first row with another number, so the filler rows with number 0 behind the
      // case's lines get no letter.
      for (lines.goTop(); !lines.eof() && lines.get("auftrnr").num() == number; lines.skip()) print();
    } else {
      print();
    }
  });
  lines.goTo(standing);
  if (!printed) return true;
  const std::string offered = rt::trim(rt::formatNumber(static_cast<double>(envelopes.size()), 2, 0));
  // Wide enough for its title.
  const rt::gui::Scale scale = rt::gui::Scale::widthAndHeight();
  const std::string answered = dialogs::Modaldialog(offered, "Anzahl der Umschläge eingeben:"_cp850, owner,
                                                    scale.x(400), scale.y(200), rt::Value::array({}));
  const double answer = rt::expr::val(answered).value;
  // The sign chooses the envelope: a negative answer means a small one, and row 40 would become
  // row 32. An answer of 0, or one without a number, prints none.
  if (answer < 0) position.row -= kSmallEnvelopeRise;
  if (answer != 0) static_cast<void>(print::printRetrying([&] { printEnvelopes(envelopes, position, true); }));
  return true;
}

}  // namespace insurance
