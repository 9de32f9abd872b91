/*
 * Builds the escape sequence for an HP cursor move, rounding halves away from zero, and sends font
 * control strings through the line printer.
 */
#include "print/internal/hp_positioning.h"

#include <cmath>

#include "print/print_state.h"

namespace print {

std::string hpCursor(double y, double x) {
  auto units = [](double value) { return std::to_string(std::lround(value)); };
  return "\x1b*p" + units(y) + "Y\x1b*p" + units(x) + "X";
}

void sendFont(std::string_view controlString) {
  if (!controlString.empty()) linePrinter().sendControl("\x1b" + std::string(controlString));
}

}  // namespace print
