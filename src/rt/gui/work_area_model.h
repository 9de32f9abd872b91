#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "rt/db/workarea.h"
#include "rt/gui/panel_column.h"

namespace rt::gui {

// The records of a work area as rows, in the area's current order, with the
// deleted ones and those its filter hides left out. It reads the table when
// asked and when it looks and finds the table changed (another record
// current, records added, deleted, or the current one changed). A reading
// takes the rows' record numbers only, from the order's index and the
// table's deletion flags; a row's texts are read when first asked for, so
// that a long table opens about as fast as its index is read. A reading
// leaves the area as it found it: its record, position and flags.
class WorkAreaModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  WorkAreaModel(int area, QObject* parent = nullptr);

  int areaNumber() const { return area_; }
  db::WorkArea& area() const;

  void addColumn(PanelColumn column);
  const std::vector<PanelColumn>& columns() const { return columns_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // 0 outside the rows.
  db::RecNo recordAt(int row) const;
  // -1 when the record is no row.
  int rowOf(db::RecNo record) const;
  // The row of the area's current record; -1 when it is none.
  int currentRow() const;
  // Makes the row's record the area's current record.
  void setCurrentRow(int row);
  // The text a cell shows.
  const std::string& text(int row, int column) const;

  // Reads the table again if it changed since the last reading; true when it did.
  bool look();
  // Reads the table again.
  void refresh();

 private:
  struct Row {
    db::RecNo record = 0;
    // Empty until the row is first asked for.
    std::vector<std::string> texts;
  };
  // What the model compares to see that the table changed.
  struct Signature {
    bool open = false;
    db::RecNo record = 0;
    bool eof = true;
    bool deleted = false;
    db::RecNo count = 0;
    int order = 0;
    std::string filter;
    std::vector<std::string> texts;
    bool operator==(const Signature&) const = default;
  };

  Signature signature() const;
  std::vector<std::string> texts() const;
  const Row& filled(int row) const;
  // Whether the row, which holds the current record, still reads as it did.
  bool rowUnchanged(int row, const Signature& now) const;
  void read();

  int area_;
  std::vector<PanelColumn> columns_;
  mutable std::vector<Row> rows_;
  Signature seen_;
  bool read_ = false;
};

}  // namespace rt::gui
