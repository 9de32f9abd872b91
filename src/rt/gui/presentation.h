#pragma once

#include <string>
#include <variant>
#include <vector>

#include "rt/gui/colours.h"

class QWidget;

namespace rt::gui {

// Presentation parameters: pairs of the platform's parameter number and a
// value, applied in order, so that a later pair overrides an earlier one.
struct PresParam {
  enum Id { Foreground = 2, Background = 4, Font = 15 };
  Id id;
  std::variant<Colour, std::string> value;  // a colour, or a font name ("10.Arial")
};
using PresParams = std::vector<PresParam>;

// An Argument error for a pair whose value does not fit its number.
void applyPresentation(QWidget& widget, const PresParams& parameters);

}  // namespace rt::gui
