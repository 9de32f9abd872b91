#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

// What BoxMenu returns for Esc. No menu has that many lines, so callers that
// turn every number from their exit line on into "!" treat Esc as the exit.
inline constexpr int kEscChoice = 19;

// Where and how a box menu stands; whatever is left out is worked out from the
// lines or taken from the console.
struct MenuBox {
  std::optional<int> top = std::nullopt;
  std::optional<int> left = std::nullopt;
  std::optional<int> endRow = std::nullopt;
  std::optional<int> right = std::nullopt;
  std::optional<std::string> title = std::nullopt;
  std::optional<int> choice = std::nullopt;
  std::optional<std::string> boxChars = std::nullopt;
  std::optional<std::string> colour = std::nullopt;
};

// Draws the box with its title and shadow, the lines centred in it, and runs
// the light bar over them. The chosen line (from 1), kEscChoice on Esc;
// nothing, and nothing drawn, for an empty list or more than 21 lines. A box
// too small for its lines grows down and to the right; one whose lines would
// reach the last column moves left so that its frame and shadow show, and one
// that would leave the screen otherwise is cut at its edges.
std::optional<int> BoxMenu(const std::vector<std::string>& aMenuItems, const MenuBox& box = {});

// Grey on black below and right of the box, each strip cut to the screen.
void BoxShadow(int nTop, int nLeft, int nEndRow, int nRight);

// The code of a chosen line: its number as text below the exit line, "!" for
// the exit line and for Esc.
std::string menuCode(int chosen, int exitLine);

// The ready-made menus of the maintenance frames and list reports: the line's
// code, "!" for the exit line and Esc.
std::string AdMenu();
std::string AalMenu();
std::string AalnMenu();
std::string AaluMenu();
std::string AaludMenu();

}  // namespace shell
