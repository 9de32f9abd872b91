/*
 * Shows the records of a work area as table rows and keeps the selected row and the area's current
 * record in step, in both directions. Columns are defined first, then display fills the panel and
 * starts the timer that looks for changes. A row the user moves to becomes the current record once
 * pending edits are settled; a record moved elsewhere is followed by showCurrent. Enter and a
 * double click both end in choose.
 */
#include "rt/gui/browse_panel.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "rt/db/workareas.h"
#include "rt/gui/dialog.h"
#include "rt/gui/events.h"
#include "rt/gui/fonts.h"
#include "rt/gui/internal/panel_watch.h"
#include "rt/gui/keys.h"
#include "rt/gui/loop_faults.h"
#include "rt/gui/pending_edit.h"

namespace rt::gui {

BrowsePanel::BrowsePanel(QWidget* parent, int area, const PanelPlace& place, std::string_view font)
    : QTableView(parent), model_(area, this) {
  placePanel(*this, place);
  if (!font.empty()) setFontName(*this, font);
  setModel(&model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setHighlightSections(false);
  connect(this, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { shielded([&] { choose(index.row()); }); });
  // A full notice reloads the rows; otherwise the selection moves only when the model's look
  // reports a change.
  watchArea(*this, lookTimer_, area, [this](bool full) {
    if (full)
      refresh();
    else if (model_.look())
      showCurrent();
  });
}

// Notes two pixel widths for the column, as defined and with width -1, neither narrower than the
// heading. They are measured before the column is moved into the model, and rooms_ keeps the order
// of the model's columns, since fitColumns pairs them by index.
void BrowsePanel::fieldDef(PanelColumn column) {
  const int heading = static_cast<int>(column.heading.size());
  PanelColumn whole = column;
  whole.width = -1;
  const auto pixels = [this, heading](int characters) {
    return fontMetrics().averageCharWidth() * std::max(characters, heading) + 12;
  };
  rooms_.push_back(
      {pixels(rt::gui::columnWidth(column, model_.area())), pixels(rt::gui::columnWidth(whole, model_.area()))});
  model_.addColumn(std::move(column));
  fitColumns();
}

// Shares the spare width among the columns in proportion to what each lacks. With 300 pixels,
// defined widths 100 and 80 and whole widths 160 and 260, 120 are spare and 60 and 180 missing:
// the columns gain 30 and 90. None grows past its whole width, and without spare room each keeps
// its defined one.
void BrowsePanel::fitColumns() {
  int spare = viewport()->width();
  int wanted = 0;
  for (const ColumnRoom& room : rooms_) {
    spare -= room.defined;
    wanted += std::max(room.whole - room.defined, 0);
  }
  for (std::size_t i = 0; i < rooms_.size(); ++i) {
    const int missing = std::max(rooms_[i].whole - rooms_[i].defined, 0);
    const int extra = spare > 0 && wanted > 0 ? std::min(missing, static_cast<int>(1LL * spare * missing / wanted)) : 0;
    setColumnWidth(static_cast<int>(i), rooms_[i].defined + extra);
  }
}

void BrowsePanel::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  fitColumns();
}

void BrowsePanel::fieldDefAll() {
  for (PanelColumn& column : fieldColumns(model_.area())) fieldDef(std::move(column));
}

void BrowsePanel::display() {
  currentAtTop_ = true;
  refresh();
  show();
  lookTimer_.start();
}

// The record the panel opens on heads the rows, with what follows it below:
// once the panel is seen, since the view then brings its current row into
// sight from below.
void BrowsePanel::showEvent(QShowEvent* event) {
  QTableView::showEvent(event);
  if (!currentAtTop_) return;
  currentAtTop_ = false;
  showCurrent(QAbstractItemView::PositionAtTop);
}

void BrowsePanel::refresh() {
  model_.refresh();
  showCurrent();
}

void BrowsePanel::showCurrent(QAbstractItemView::ScrollHint hint) {
  // Tells currentChanged that the selection follows the record, so that it neither asks about
  // edits nor sets the record again.
  following_ = true;
  int row = model_.currentRow();
  if (row < 0) {
    clearSelection();
    setCurrentIndex({});
  } else {
    // Keeps the column the user was in; without a current cell it is -1, and the first column is
    // taken.
    QModelIndex index = model_.index(row, std::max(currentIndex().column(), 0));
    setCurrentIndex(index);
    scrollTo(index, hint);
  }
  following_ = false;
}

void BrowsePanel::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // A move within the same row changes no record, so edits stay pending.
  if (following_ || !current.isValid() || current.row() == previous.row()) return;
  bool leaving = true;
  shielded([&] { leaving = settlePendingEdits(*this, PendingEdit::Ask, model_.areaNumber()); });
  if (!leaving) {
    // Back to the row kept, once the view has finished its own move.
    QMetaObject::invokeMethod(
        this, [this] { showCurrent(); }, Qt::QueuedConnection);
    return;
  }
  model_.setCurrentRow(current.row());
}

void BrowsePanel::choose(int row) {
  if (row < 0) return;
  model_.setCurrentRow(row);
  emit itemSelected(row);
}

void BrowsePanel::keyPressEvent(QKeyEvent* event) {
  if (keyCode(*event) != kEnter) return QTableView::keyPressEvent(event);
  shielded([this] { choose(currentIndex().row()); });
  // Posted after choose, so the record is already set when the dialog is told.
  if (Dialog* dialog = dialogOf(*this)) dialog->postUserEvent(Event::kDoubleClick, this);
}

}  // namespace rt::gui
