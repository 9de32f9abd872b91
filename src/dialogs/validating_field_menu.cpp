/*
 * Builds the fields' right-button menu and runs its items. One menu serves all fields, so each
 * RbUp sets the enabled items and the handler anew for the clicked field before the menu opens.
 * The items use the same editing methods as the keys, and the closing synchronise brings control
 * and value into step.
 */
#include <QContextMenuEvent>

#include "dialogs/validating_field.h"
#include "rt/core/codepage.h"
#include "rt/gui/gui.h"

namespace dialogs {

using namespace rt::literals;

namespace {

// Numbers start at 1 and count the separators, so the order must match the add calls in
// oContextMenu.
enum Item { kCheck = 1, kUndo, kFirstSeparator, kCut, kCopy, kPaste, kDelete, kSecondSeparator, kSelectAll };

}  // namespace

rt::gui::PopupMenu& CtlGet::oContextMenu() {
  // Lives to the end of the run, as the desktop it belongs to.
  static rt::gui::PopupMenu* menu = [] {
    auto* made = new rt::gui::PopupMenu("CtlGet Popup");
    made->setObjectName(QStringLiteral("contextMenu"));
    made->addItem("~Prüfen"_cp850);
    made->addItem("~Rückgängig"_cp850);
    made->addSeparatorItem();
    made->addItem("~Ausschneiden");
    made->addItem("~Kopieren");
    made->addItem("~Einfügen"_cp850);
    made->addItem("~Löschen"_cp850);
    made->addSeparatorItem();
    made->addItem("Alles ~markieren");
    return made;
  }();
  return *menu;
}

void CtlGet::enableMenuItems() {
  rt::gui::PopupMenu& menu = oContextMenu();
  for (int item = 1; item <= menu.itemCount(); ++item) menu.setItemEnabled(item, true);
  if (!postBlock && !value.isDate()) menu.setItemEnabled(kCheck, false);
  if (!changed) menu.setItemEnabled(kUndo, false);
  Mark m = mark();
  if (m.start == m.end)
    for (int item : {kCut, kCopy, kDelete}) menu.setItemEnabled(item, false);
  // An empty text also disables this item, as 0 marked characters equal its length of 0.
  if (std::abs(m.end - m.start) == static_cast<int>(editBuffer().size())) menu.setItemEnabled(kSelectAll, false);
  if (!rt::gui::clipboardText()) menu.setItemEnabled(kPaste, false);
}

void CtlGet::RbUp(QPoint at) {
  if (!hasFocus()) return;
  enableMenuItems();
  rt::gui::PopupMenu& menu = oContextMenu();
  menu.setItemSelectedHandler([this](int item) { itemSelected(item); });
  // The height is turned to count from the bottom edge: y 5 in a field 24 high becomes 19.
  menu.popUp(*this, {at.x(), height() - at.y()});
}

// The menu comes with the release of the right button, as the system has it.
void CtlGet::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

void CtlGet::itemSelected(int item) {
  switch (item) {
    case kCheck:
      if (!postValidate()) rt::gui::alert(this, "Illegal data");
      activateWindow();
      setFocus();
      break;
    case kUndo: Undo(); break;
    case kCut: CutMarked(); break;
    case kCopy: copy(); break;
    case kPaste: PasteMarked(); break;
    case kDelete: DeleteMarked(); break;
    case kSelectAll: setMark({1, static_cast<int>(editBuffer().size()) + 1}); break;
    default: break;
  }
  // DeleteMarked, CutMarked and PasteMarked change only the Get, so the control is brought up to
  // date here.
  synchronise();
}

}  // namespace dialogs
