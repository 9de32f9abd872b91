/*
 * Feeds a table view from a work area. read() lists the record numbers, filled() stores a row's
 * texts when data() or text() first needs them, and look() compares a new signature with seen_ to
 * decide whether the rows can stay or must be read again. A row counts as filled when it has as
 * many texts as there are columns.
 */
#include "rt/gui/work_area_model.h"

#include "rt/db/workareas.h"
#include "rt/gui/text.h"

namespace rt::gui {

WorkAreaModel::WorkAreaModel(int area, QObject* parent) : QAbstractTableModel(parent), area_(area) {}

db::WorkArea& WorkAreaModel::area() const { return db::area(area_); }

void WorkAreaModel::addColumn(PanelColumn column) {
  beginResetModel();
  columns_.push_back(std::move(column));
  // Makes the next look() read the table even if its signature is unchanged.
  read_ = false;
  endResetModel();
}

int WorkAreaModel::rowCount(const QModelIndex& parent) const {
  // A table's cells have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int WorkAreaModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant WorkAreaModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  if (role == Qt::DisplayRole) return toQt(text(index.row(), index.column()));
  if (role == Qt::TextAlignmentRole) {
    const PanelColumn& column = columns_[static_cast<std::size_t>(index.column())];
    std::string field = columnField(column, area());
    // Only a column that stands for a field of type 'N' is aligned right; one without a field is
    // aligned left.
    bool number = !field.empty() && area().field(area().fieldPos(field)).type == 'N';
    return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
  }
  return {};
}

QVariant WorkAreaModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= columnCount()) return {};
  return toQt(columns_[static_cast<std::size_t>(section)].heading);
}

db::RecNo WorkAreaModel::recordAt(int row) const {
  // Record 0 stands for "no record", which setCurrentRow relies on to ignore a row out of range.
  return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].record : 0;
}

int WorkAreaModel::rowOf(db::RecNo record) const {
  for (std::size_t row = 0; row < rows_.size(); ++row)
    if (rows_[row].record == record) return static_cast<int>(row);
  return -1;
}

int WorkAreaModel::currentRow() const {
  const db::WorkArea& current = area();
  if (!current.isOpen() || current.eof()) return -1;
  return rowOf(current.recNo());
}

void WorkAreaModel::setCurrentRow(int row) {
  db::RecNo record = recordAt(row);
  // At end of file a matching record number does not count as being on the record, so goTo is
  // still called.
  if (record == 0 || (area().recNo() == record && !area().eof())) return;
  area().goTo(record);
  // Keeps the next look() from reporting this move as a change.
  seen_ = signature();
}

const std::string& WorkAreaModel::text(int row, int column) const {
  return filled(row).texts[static_cast<std::size_t>(column)];
}

const WorkAreaModel::Row& WorkAreaModel::filled(int row) const {
  // rows_ is mutable so that const readers can fill it. References into a row hold only until the
  // next read(), which clears the rows.
  Row& wanted = rows_[static_cast<std::size_t>(row)];
  if (wanted.texts.size() == columns_.size()) return wanted;
  // texts() reads whatever record is current, so any other record has to be visited while it runs.
  db::WorkArea& current = area();
  // The current record as it stands in memory, changes not yet written included.
  if (current.recNo() == wanted.record && !current.eof())
    wanted.texts = texts();
  else
    current.visitRecord(wanted.record, [&] { wanted.texts = texts(); });
  return wanted;
}

bool WorkAreaModel::rowUnchanged(int row, const Signature& now) const {
  const Row& read = rows_[static_cast<std::size_t>(row)];
  // A filled row is compared with what it showed.
  if (read.texts.size() == columns_.size()) return read.texts == now.texts;
  // Never shown: only the last look, if the record was current then, tells
  // whether it changed and so may stand elsewhere in the order.
  return read.record == seen_.record && !seen_.eof && seen_.texts == now.texts;
}

std::vector<std::string> WorkAreaModel::texts() const {
  std::vector<std::string> texts;
  for (const PanelColumn& column : columns_) texts.push_back(displayText(columnValue(column, area())));
  return texts;
}

WorkAreaModel::Signature WorkAreaModel::signature() const {
  db::WorkArea& current = area();
  // A closed area gives the default signature, so two looks at a closed area compare equal.
  if (!current.isOpen()) return {};
  return {true,
          current.recNo(),
          current.eof(),
          current.deleted(),
          current.lastRec(),
          current.order(),
          current.filterText(),
          current.eof() ? std::vector<std::string>() : texts()};
}

bool WorkAreaModel::look() {
  Signature now = signature();
  if (read_ && now == seen_) return false;
  // Record, eof and deleted are left out here, because moving to another record changes them
  // without changing the rows.
  bool sameTable =
      now.open == seen_.open && now.count == seen_.count && now.order == seen_.order && now.filter == seen_.filter;
  int row = now.eof ? -1 : rowOf(now.record);
  // A current record that is deleted, has no row or has new texts forces a reading, as its place
  // may be wrong. If "Urne" in the last row becomes "Abschied", the reading moves it to row 0.
  bool rowStands = now.eof || (!now.deleted && row >= 0 && rowUnchanged(row, now));
  // Only another record current: the rows stand as they were.
  if (read_ && sameTable && rowStands) {
    // No reset is sent, so the filled texts stay, but true still tells the caller that something
    // moved.
    seen_ = now;
    return true;
  }
  read();
  return true;
}

void WorkAreaModel::refresh() { read(); }

void WorkAreaModel::read() {
  // The rows change only between begin and end of the reset, so that views drop their old indexes.
  beginResetModel();
  rows_.clear();
  db::WorkArea& current = area();
  if (current.isOpen()) {
    const std::vector<db::RecNo> records = current.visibleRecords(true);
    rows_.reserve(records.size());
    for (db::RecNo record : records) rows_.push_back({record, {}});
  }
  seen_ = signature();
  read_ = true;
  endResetModel();
}

}  // namespace rt::gui
