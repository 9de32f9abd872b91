/*
 * Picks a font from the desktop width and passes it to the base dialog as the last presentation
 * parameter, sharing the name with a form through cFont.
 */
#include "dialogs/ak_dialog.h"

#include "dialogs/value_names.h"
#include "rt/core/memvars.h"

namespace dialogs {

std::string dialogFontName(int desktopWidth) {
  if (desktopWidth > 1000) return "10.Arial";
  if (desktopWidth > 750) return "8.Arial";
  return "7.Arial";
}

rt::gui::PresParams withDialogFont(rt::gui::PresParams presentation) {
  std::string name = dialogFontName(rt::gui::desktopSize().width);
  // Only a form that runs declares cFont; otherwise the name serves this dialog alone.
  if (rt::memvars().exists(var::cFont)) rt::memvars().set(var::cFont, name);
  presentation.push_back({rt::gui::PresParam::Font, name});
  return presentation;
}

// The parameters move into the base, so the name is worked out a second time from the same width
// to be kept in fontName_.
AKDialog::AKDialog(QWidget* owner, rt::gui::Pos pos, rt::gui::Size size, rt::gui::PresParams presentation)
    : rt::gui::Dialog(owner, pos, size, withDialogFont(std::move(presentation))),
      fontName_(dialogFontName(rt::gui::desktopSize().width)) {
  setTaskListEntry(true);
}

}  // namespace dialogs
