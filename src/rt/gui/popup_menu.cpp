/*
 * Maps item numbers counted from 1 onto QMenu's zero-based action list; a number outside the list
 * is ignored, or reads as disabled.
 */
#include "rt/gui/popup_menu.h"

#include "rt/gui/text.h"

namespace rt::gui {

PopupMenu::PopupMenu(std::string_view title, QWidget* parent) : QMenu(toQt(title), parent) {}

int PopupMenu::addItem(std::string_view caption) {
  addAction(mnemonicCaption(caption));
  return itemCount();
}

int PopupMenu::addSeparatorItem() {
  addSeparator();
  return itemCount();
}

void PopupMenu::setItemEnabled(int item, bool enabled) {
  if (item >= 1 && item <= itemCount()) actions()[item - 1]->setEnabled(enabled);
}

bool PopupMenu::isItemEnabled(int item) const {
  return item >= 1 && item <= itemCount() && actions()[item - 1]->isEnabled();
}

int PopupMenu::popUp(QWidget& part, Pos pos) {
  // Flips y for Qt: in a part 200 high, a pos.y of 50 lies 150 below its top.
  QAction* chosen = exec(part.mapToGlobal(QPoint(pos.x, part.height() - pos.y)));
  int item = chosen != nullptr ? static_cast<int>(actions().indexOf(chosen)) + 1 : 0;
  // Called through a copy, so a handler may replace itself while it runs.
  std::function<void(int)> handler = itemSelected_;
  if (item != 0 && handler) handler(item);
  return item;
}

}  // namespace rt::gui
