/*
 * Asks a question in a box and gives back the choice. The terminal is offered the question first;
 * only if it returns no answer is the box built here, sized to the wider of text and button row
 * and drawn over a saved piece of the screen. The light bar then reads the choice, and colours and
 * screen are put back. confirm takes the same path, with its title as the first line of the
 * message.
 */
#include "rt/console/alert.h"

#include <algorithm>

#include "rt/console/light_bar.h"

namespace rt::console {

namespace {

// A line of the message in lines of at most `width`: broken at its last
// blank that fits, a word longer than a line (a path) after a separator, so
// that the folder and the file name of a path both show.
void addBroken(std::vector<std::string>& lines, std::string_view line, std::size_t width) {
  while (line.size() > width) {
    // Looks one character past the width, so that a blank just behind a full line still counts:
    // "Bitte Datei" at width 5 gives "Bitte" and "Datei". The blank itself is dropped.
    std::size_t cut = line.substr(0, width + 1).find_last_of(' ');
    std::size_t next = cut + 1;
    if (cut == std::string_view::npos || cut == 0) {
      cut = line.substr(0, width).find_last_of("/\\");
      // The separator stays at the end of its line: "C:\QIRA\art.dbf" at width 10 gives "C:\QIRA\"
      // and "art.dbf". With no separator past the first character the word is cut at the width, so
      // each round takes something off and the loop ends.
      cut = cut == std::string_view::npos || cut == 0 ? width : cut + 1;
      next = cut;
    }
    lines.emplace_back(line.substr(0, cut));
    line.remove_prefix(next);
  }
  lines.emplace_back(line);
}

std::vector<std::string> messageLines(std::string_view message, std::size_t width) {
  std::vector<std::string> lines;
  for (;;) {
    std::size_t semicolon = message.find(';');
    addBroken(lines, message.substr(0, semicolon), width);
    if (semicolon == std::string_view::npos) return lines;
    message.remove_prefix(semicolon + 1);
  }
}

}  // namespace

int alert(Console& console, std::string_view message, const std::vector<std::string>& buttons,
          std::string_view colour) {
  if (Terminal* terminal = console.terminal())
    if (std::optional<int> chosen = terminal->alert(message, buttons)) return *chosen;
  constexpr int kGap = 2;
  std::vector<std::string> lines = messageLines(message, kColumns - 4);
  // Starts one gap below zero because gaps stand only between buttons. "Ja" and "Nein" give -2 + 6
  // + 8 = 12, which is 4 and 6 columns with 2 between them.
  int buttonsWidth = -kGap;
  for (const std::string& button : buttons) buttonsWidth += static_cast<int>(button.size()) + 2 + kGap;
  int inner = std::max(buttonsWidth, 0);
  for (const std::string& line : lines) inner = std::max(inner, static_cast<int>(line.size()));
  inner = std::min(inner, kColumns - 4);
  // The four extra rows are the two of the frame, the blank one under the text and the one with
  // the buttons.
  int height = static_cast<int>(lines.size()) + 4;
  int top = std::max((kRows - height) / 2, 0);
  int left = (kColumns - inner - 4) / 2;
  int bottom = top + height - 1;
  int right = left + inner + 3;

  Region under = console.screen().save(top, left, bottom, right);
  std::string previous = console.setColour(colour);
  console.clear(top, left, bottom, right);
  console.box(top, left, bottom, right, kSingleFrame);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i].substr(0, inner);
    console.write(top + 1 + static_cast<int>(i), left + 2 + (inner - static_cast<int>(line.size())) / 2, line);
  }
  std::vector<Prompt> prompts;
  int column = left + 2 + (inner - buttonsWidth) / 2;
  for (const std::string& button : buttons) {
    prompts.push_back(Prompt{bottom - 1, column, " " + button + " "});
    column += static_cast<int>(button.size()) + 2 + kGap;
  }
  // Has to come before the light bar reads a key, or keys typed before the box appeared could
  // choose a button.
  console.showOnItsOwn();
  int chosen = lightBar(console, prompts);
  console.setColour(previous);
  console.screen().restore(under);
  return chosen;
}

bool confirm(Console& console, std::string_view title, std::string_view text, std::string_view colour) {
  if (Terminal* terminal = console.terminal())
    if (std::optional<bool> yes = terminal->confirm(title, text)) return *yes;
  // "Nein" is 2 and Esc is 0, so both count as no.
  return alert(console, std::string(title) + ";" + std::string(text), {"Ja", "Nein"}, colour) == 1;
}

}  // namespace rt::console
