/*
 * Asks the user for a font, translating the family to its desktop counterpart on the way in and
 * back to its Windows name on the way out.
 */
#include "rt/gui/font_dialog.h"

#include <QFontDialog>
#include <QFontInfo>

#include "rt/gui/loop_faults.h"

namespace rt::gui {

std::optional<FontName> chooseFont(QWidget* owner, std::string_view family, int pointSize) {
  QFontDialog dialog(toQFont({pointSize, std::string(family)}), owner != nullptr ? owner->window() : nullptr);
  dialog.setObjectName(QStringLiteral("fontDialog"));
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  // Closing the window without accepting counts as no choice too.
  if (execShielded(dialog) != QDialog::Accepted) return std::nullopt;
  QFont chosen = dialog.selectedFont();
  return FontName{chosen.pointSize(), windowsFamily(chosen.family()), chosen.bold(), chosen.italic()};
}

}  // namespace rt::gui
