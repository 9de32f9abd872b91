/*
 * Draws the start banner from fixed texts, the firm's signature and the address in the settings
 * table. EROFF fetches the address first, then clears the console and fills three boxes from top
 * to bottom, with `centred` placing each text between the shared left and right borders.
 */
#include "shell/start_banner.h"

#include <string>
#include <string_view>
#include <utility>

#include "rt/console/screen.h"
#include "rt/console/text_console.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "shell/firm.h"
#include "tables/opener.h"

namespace shell {

namespace {

constexpr int kLeft = 18;
// Forty double lines between the corners.
constexpr int kRight = kLeft + 41;

// Cuts text to the 40 columns inside the frame, then halves what is left over. The 22 characters
// of "BESTATTUNGS-VERWALTUNG" leave 18, so they start at column 18 + 1 + 9 = 28.
void centred(rt::console::Console& console, int row, std::string_view text) {
  const int room = kRight - kLeft - 1;
  const std::string shown(text.substr(0, static_cast<std::size_t>(room)));
  console.write(row, kLeft + 1 + (room - static_cast<int>(shown.size())) / 2, shown);
}

// The firm's street and place as the forms print them.
std::pair<std::string, std::string> firmAddress() {
  rt::db::SelectScope scope(rt::db::freeArea());
  tables::DBaufmachen("mwstdat", "", "S");
  rt::db::WorkArea& settings = rt::db::current();
  std::pair<std::string, std::string> address{rt::trim(settings.get("beststr").text()),
                                              rt::trim(settings.get("bestort").text())};
  // The pair already holds its own strings, so they outlast the table.
  settings.close();
  return address;
}

}  // namespace

void EROFF() {
  rt::console::Console& console = rt::console::console();
  const auto [street, place] = firmAddress();
  console.clear();
  console.box(4, kLeft, 6, kRight, rt::console::kSingleFrame);
  centred(console, 5, "BESTATTUNGS-VERWALTUNG");
  console.box(8, kLeft, 13, kRight, rt::console::kDoubleFrame);
  centred(console, 9, "Bestattungs-Institut");
  const std::optional<Firm> own = shownFirm();
  // Without a firm the row stays blank and the address keeps its rows.
  centred(console, 10, own ? firmSignature(*own) : "");
  centred(console, 11, street);
  centred(console, 12, place);
  console.box(14, kLeft, 16, kRight, rt::console::kSingleFrame);
  centred(console, 15, "Das Programm wird gestartet ...");
  console.write(18, kLeft, " ");
}

}  // namespace shell
