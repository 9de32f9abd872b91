#include "rt/gui/pending_edit.h"

#include "rt/gui/edit_panel.h"

namespace rt::gui {

bool settlePendingEdits(QWidget& part, PendingEdit way, std::optional<int> area) {
  QWidget* window = part.window();
  for (EditPanel* panel : window->findChildren<EditPanel*>()) {
    // The windows a dialog owns are its children too.
    if (panel->window() != window || panel->isAncestorOf(&part)) continue;
    if (area && panel->area() != *area) continue;
    if (!(way == PendingEdit::Take ? panel->takeEdit() : panel->settleEdit())) return false;
  }
  return true;
}

}  // namespace rt::gui
