#pragma once

#include <string>

#include "rt/gui/dialog.h"

namespace dialogs {

// The dialog font by the desktop's width: "10.Arial" above 1000 pixels,
// "8.Arial" above 750, "7.Arial" for narrower desktops.
std::string dialogFontName(int desktopWidth);

// The dialog window of the case form, its sub-dialogs, the registers and the
// toolkit's own windows. Its font follows the desktop width; the chosen name
// also goes into cFont where a form has declared it, so that the form's
// controls take the same font. The caller sets the title and runs it.
class AKDialog : public rt::gui::Dialog {
  Q_OBJECT

 public:
  // The font pair goes after the caller's parameters, so it wins over a font given there.
  AKDialog(QWidget* owner, rt::gui::Pos pos, rt::gui::Size size, rt::gui::PresParams presentation = {});

  const std::string& fontName() const { return fontName_; }

 private:
  std::string fontName_;
};

// The caller's parameters with the dialog font appended, and cFont set.
rt::gui::PresParams withDialogFont(rt::gui::PresParams presentation);

}  // namespace dialogs
