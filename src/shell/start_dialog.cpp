/*
 * Shows the start picture in a window with a button each for local and network operation, and
 * returns the choice as a letter. Buttons and answer keys both go through `choose`, which stores
 * the letter and ends the loop that run() is waiting in.
 */
#include "shell/internal/start_dialog.h"

#include "rt/core/codepage.h"
#include "rt/gui/dialog.h"
#include "rt/gui/geometry.h"
#include "rt/gui/picture.h"
#include "rt/gui/push_button.h"
#include "shell/firm.h"
#include "shell/internal/bit_view.h"
#include "shell/settings.h"

namespace shell {

namespace {

using namespace rt::literals;
using rt::gui::cut;

// Case matters to the caller: the buttons answer with "l" or "n", while a key answers with the
// exact character listed here. O and T can be chosen by key only.
constexpr std::string_view kChoiceKeys = "LNlnOT";

}  // namespace

std::string DisplayLogo(std::string_view cLn) {
  const rt::gui::Size desktop = rt::gui::desktopSize();
  // Scales the layout to an 800-wide desktop. At 1600 the factor is 2: the window is 1500 wide,
  // the strip 100 high, and the buttons are 710 wide, starting at 20 and 770.
  const double nV = desktop.width / 800.0;
  const int w = desktop.width - 100;
  const int h = desktop.height - 100;
  rt::gui::Dialog dialog(nullptr, {50, 50}, {w, h});
  dialog.setObjectName("DisplayLogo");
  dialog.setTitle(firmTitle() + " :");
  dialog.setTaskListEntry(true);

  const int strip = cut(50 * nV);
  auto* picture = new rt::gui::Picture(&dialog, {0, strip}, {w, h - strip});
  picture->setObjectName("picture");
  picture->setPlacement(bitViewPlacement());
  loadBitView(*picture, settingText(var::cDatver) + "VEK.BMP");

  // Starts as the caller's value, which is returned unchanged if the loop ends without a choice.
  std::string letter(cLn);
  const auto choose = [&dialog, &letter](std::string chosen) {
    letter = std::move(chosen);
    dialog.endLoop();
  };
  const rt::gui::Size buttonSize{w / 2 - cut(20 * nV), cut(30 * nV)};
  auto* local = new rt::gui::PushButton(&dialog, {cut(10 * nV), cut(10 * nV)}, buttonSize,
                                        "~Lokaler Betrieb (direkt mit großem ´L´)"_cp850);
  local->setObjectName("local");
  local->setAction([&choose] { choose("l"); });
  auto* network = new rt::gui::PushButton(&dialog, {w / 2 + cut(10 * nV), cut(10 * nV)}, buttonSize,
                                          "~Netzwerk-Betrieb (direkt mit großem ´N´)"_cp850);
  network->setObjectName("network");
  network->setAction([&choose] { choose("n"); });
  for (char key : kChoiceKeys)
    dialog.bindAnswerKey(static_cast<unsigned char>(key),
                         [&choose, key](const rt::gui::Event&) { choose(std::string(1, key)); });
  // Only a choice ends the start: the title bar's close button does nothing.
  dialog.setCloseHandler([] { return false; });
  local->setFocus();
  dialog.run();
  return letter;
}

}  // namespace shell
