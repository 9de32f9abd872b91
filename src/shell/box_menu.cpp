/*
 * Draws a framed menu on the shared console and lets the user pick a line. BoxMenu first settles
 * the box's corners from the given values and the longest line, then paints area, frame, title and
 * shadow, and only then hands the lines to the light bar, which needs them on a finished box. The
 * box stays on the screen afterwards; only the colour is put back.
 */
#include "shell/box_menu.h"

#include <algorithm>

#include "rt/console/console.h"
#include "rt/core/value.h"

namespace shell {

using rt::console::kLastColumn;
using rt::console::kLastRow;

std::optional<int> BoxMenu(const std::vector<std::string>& aMenuItems, const MenuBox& box) {
  const int count = static_cast<int>(aMenuItems.size());
  // 21 lines from row 0 end the box on row 23, which leaves row 24 for the shadow.
  if (count == 0 || count > kLastRow - 3) return std::nullopt;
  int length = 0;
  for (const std::string& item : aMenuItems) length = std::max(length, static_cast<int>(item.size()));

  const int top = box.top.value_or(0);
  // A box whose lines would reach the last column moves left, so that its
  // frame and shadow stay on the screen.
  const int needed = length + 3;
  // For 34 characters needed is 37, so a left of 42 becomes 78 - 37 = 41; right is then 78 and the
  // shadow lies in column 79.
  const int left = std::max(0, std::min(box.left.value_or(0), kLastColumn - 1 - needed));
  const int endRow = std::min(kLastRow, std::max(top + count + 2, box.endRow.value_or(kLastRow)));
  const int right = std::min(kLastColumn, std::max(left + needed, box.right.value_or(kLastColumn)));

  rt::console::Console& console = rt::console::console();
  const std::string previous = console.setColour(box.colour.value_or(""));
  console.clear(top, left, endRow, right);
  console.box(top, left, endRow, right, box.boxChars.value_or("+-+|+-+|"));
  if (box.title) {
    const int width = static_cast<int>(box.title->size());
    console.write(top, left + (right - left - width) / 2, "[" + *box.title + "]");
  }
  BoxShadow(top, left, endRow, right);

  // In a box from row 6 to row 22, 12 lines start at 6 + 4 / 2 + 1 = 9.
  const int firstRow = top + (endRow - top - count) / 2 + 1;
  const int column = left + (right - left - length) / 2 + 1;
  std::vector<rt::console::Prompt> prompts;
  for (int line = 0; line < count; ++line)
    prompts.push_back({firstRow + line, column, rt::padRight(aMenuItems[line], length)});
  const int chosen = rt::console::lightBar(console, prompts, box.choice.value_or(1));
  console.setColour(previous);
  return chosen == 0 ? kEscChoice : chosen;
}

void BoxShadow(int nTop, int nLeft, int nEndRow, int nRight) {
  rt::console::console().screen().shadow(nTop, nLeft, nEndRow, nRight);
}

// exitLine must not exceed kEscChoice, or Esc would come back as "19" instead of "!".
std::string menuCode(int chosen, int exitLine) { return chosen < exitLine ? std::to_string(chosen) : "!"; }

}  // namespace shell
