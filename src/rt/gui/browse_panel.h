#pragma once

#include <QTableView>
#include <QTimer>
#include <string_view>
#include <vector>

#include "rt/gui/panel_column.h"
#include "rt/gui/panel_place.h"
#include "rt/gui/work_area_model.h"

namespace rt::gui {

// A table of the records of a work area (see WorkAreaModel). Its cursor
// follows the area's current record, and moving the cursor makes its record
// current, once the edit panels over the area in its window have stored or
// dropped what was typed, as the user answers; else the row stays. A double click or Enter chooses the row:
// itemSelected, and the dialog's loop sees a double-click event for Enter as it does for the click.
class BrowsePanel : public QTableView {
  Q_OBJECT

 public:
  // `font` as "10.Arial"; empty: the parent's.
  BrowsePanel(QWidget* parent, int area, const PanelPlace& place, std::string_view font = {});

  // Columns in display order.
  void fieldDef(PanelColumn column);
  // A column for every field of the table, headed by its name.
  void fieldDefAll();
  // Reads the table and shows the panel once its columns are defined.
  void display();
  // Reads the table again, for a change made outside the panels.
  void refresh();

  WorkAreaModel& workAreaModel() { return model_; }

 signals:
  void itemSelected(int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void showCurrent(QAbstractItemView::ScrollHint hint = QAbstractItemView::EnsureVisible);
  void choose(int row);
  void fitColumns();

  // Each column's width as defined, and the width that shows what its field
  // holds whole: room the panel has to spare goes to the columns cut short.
  struct ColumnRoom {
    int defined;
    int whole;
  };
  std::vector<ColumnRoom> rooms_;

  WorkAreaModel model_;
  QTimer lookTimer_;
  bool following_ = false;
  // Until the panel is seen, the record it opened on is to head its rows.
  bool currentAtTop_ = false;
};

}  // namespace rt::gui
