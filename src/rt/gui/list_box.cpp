/*
 * Puts rows numbered from 1 over Qt's list, which counts from 0, converting at each call. A double
 * click and Enter both end in select(), run through shielded() so that a fault in the handler does
 * not pass through Qt.
 */
#include "rt/gui/list_box.h"

#include <QKeyEvent>
#include <algorithm>

#include "rt/gui/loop_faults.h"
#include "rt/gui/part.h"
#include "rt/gui/text.h"

namespace rt::gui {

ListBox::ListBox(QWidget* parent, Pos pos, Size size, bool multipleMarks) : QListWidget(parent) {
  markPart(*this, pos, size);
  setSelectionMode(multipleMarks ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { shielded([&] { select(row(item) + 1); }); });
}

void ListBox::setItems(const std::vector<std::string>& rows) {
  clear();
  for (const std::string& text : rows) addItem(text);
}

void ListBox::addItem(std::string_view row) { QListWidget::addItem(toQt(row)); }

// A number outside the list finds no row and gives an empty text.
std::string ListBox::itemText(int item) const {
  const QListWidgetItem* row = this->item(item - 1);
  return row != nullptr ? fromQt(row->text()) : std::string();
}

void ListBox::markItem(int item, bool marked) {
  QListWidgetItem* row = this->item(item - 1);
  if (row == nullptr) return;
  // The current row moves along with the mark, so a following Enter chooses the marked row.
  if (marked && selectionMode() == QAbstractItemView::SingleSelection) setCurrentItem(row);
  row->setSelected(marked);
}

std::vector<int> ListBox::markedItems() const {
  std::vector<int> items;
  for (const QListWidgetItem* row : selectedItems()) items.push_back(this->row(row) + 1);
  // Qt promises no order for the selected rows.
  std::sort(items.begin(), items.end());
  return items;
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && itemSelected_ && currentRow() >= 0) return shielded([this] { select(currentRow() + 1); });
  QListWidget::keyPressEvent(event);
}

void ListBox::select(int item) {
  // The copy keeps the running handler alive if it sets another one meanwhile.
  std::function<void(int)> handler = itemSelected_;
  if (handler) handler(item);
}

}  // namespace rt::gui
