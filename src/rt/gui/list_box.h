#pragma once

#include <QListWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/gui/geometry.h"

namespace rt::gui {

// A list of text rows, one or several marked. Rows are numbered from 1.
class ListBox : public QListWidget {
  Q_OBJECT

 public:
  ListBox(QWidget* parent, Pos pos, Size size, bool multipleMarks = false);

  void setItems(const std::vector<std::string>& rows);
  void addItem(std::string_view row);
  int itemCount() const { return count(); }
  std::string itemText(int item) const;

  // Marking a row in a single-mark list releases the marked one.
  void markItem(int item, bool marked = true);
  std::vector<int> markedItems() const;

  // Runs when the user chooses a row: a double click, or Enter on the current
  // row (without a handler Enter is left to the dialog).
  void setItemSelectedHandler(std::function<void(int item)> handler) { itemSelected_ = std::move(handler); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void select(int item);

  std::function<void(int)> itemSelected_;
};

}  // namespace rt::gui
