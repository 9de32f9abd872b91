#pragma once

#include <QMenu>
#include <functional>
#include <string_view>

#include "rt/gui/geometry.h"

namespace rt::gui {

// A popup menu whose items are numbered from 1 in the order they were added,
// separators included; items can be enabled and disabled by number.
class PopupMenu : public QMenu {
  Q_OBJECT

 public:
  explicit PopupMenu(std::string_view title, QWidget* parent = nullptr);

  // The item's number. "~" marks its mnemonic.
  int addItem(std::string_view caption);
  int addSeparatorItem();
  int itemCount() const { return static_cast<int>(actions().size()); }
  void setItemEnabled(int item, bool enabled);
  bool isItemEnabled(int item) const;

  // Runs with the number of the item the user chose.
  void setItemSelectedHandler(std::function<void(int item)> handler) { itemSelected_ = std::move(handler); }
  // Shows the menu with its upper-left corner at `pos` in the lower-left
  // coordinates of `part`, and waits until it closes. The chosen item, or 0.
  int popUp(QWidget& part, Pos pos);

 private:
  std::function<void(int)> itemSelected_;
};

}  // namespace rt::gui
