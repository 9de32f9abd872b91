/*
 * Hands each parameter to the font or colour setter that fits both its number and the type its
 * value holds.
 */
#include "rt/gui/presentation.h"

#include "rt/core/error.h"
#include "rt/gui/fonts.h"

namespace rt::gui {

void applyPresentation(QWidget& widget, const PresParams& parameters) {
  // Nothing is rolled back: when a pair throws, those before it stay applied.
  for (const PresParam& parameter : parameters) {
    const Colour* colour = std::get_if<Colour>(&parameter.value);
    const std::string* font = std::get_if<std::string>(&parameter.value);
    if (parameter.id == PresParam::Font && font != nullptr)
      setFontName(widget, *font);
    else if (parameter.id == PresParam::Foreground && colour != nullptr)
      setForeground(widget, *colour);
    else if (parameter.id == PresParam::Background && colour != nullptr)
      setBackground(widget, *colour);
    else
      throw Error(Error::Kind::Argument, "PresParam", "value does not fit parameter " + std::to_string(parameter.id));
  }
}

}  // namespace rt::gui
