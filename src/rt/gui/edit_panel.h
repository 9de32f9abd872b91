#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/value.h"
#include "rt/db/record_lock.h"
#include "rt/gui/panel_column.h"
#include "rt/gui/panel_handlers.h"
#include "rt/gui/panel_place.h"

class QScrollArea;

namespace rt::gui {

class EntryField;
class Label;
class PushButton;

// A label and an entry field per column over the current record of a work
// area, and a save button (picture 27) that saves wherever the panel stands;
// inside a running dialog its press is reported to the dialog's loop as well.
//
// Entry fields show the record the area stands on and follow it when it
// moves. The values handed to the handlers are the entry fields' texts in
// panel order, each converted by the type of its field. Storing: after the
// change handler has run, the panel writes each editable field whose entry
// differs from the record, except the fields the handler wrote itself, and
// nothing when the handler went to another record or added one; so a handler
// that only returns 0 leaves the storing to the panel, and one that fills the
// record keeps what it wrote. A handler refuses what was typed with a Data
// error, whose text the user reads; the record stays as it was. A number
// shows as it was read once its field is left. Bad input (an impossible date,
// a number with more decimals than its field holds or too wide for it) and a
// record another station holds are refused with a message naming the field,
// and what was typed stays. Saving keeps what another station stored in the
// record since it was shown: only the fields typed over here are written, and
// where both changed one the user decides.
class EditPanel : public QWidget {
  Q_OBJECT

 public:
  EditPanel(QWidget* parent, int area, const PanelPlace& place, std::string_view font = {}, PanelHandlers handlers = {},
            std::function<void()> search = {});

  // For a change handler that writes the record itself: the panel then stores
  // nothing of its own, and save() calls it only when something was typed.
  // When the handler wrote nothing, the record keeps its values, what was
  // typed stays and the user reads `notTaken`; when it found a value too wide
  // for its field (a Data error before it wrote), the user reads that.
  void storeByChangeHandler(std::string notTaken);

  // For registers: insert() only offers empty fields; the record is added
  // when the user stores them, the insert handler gets the typed values (and
  // keeps it back with an answer other than 0). A move, cancel() or leaving
  // drops it, so an abandoned insert adds nothing to a table. With
  // `thenChange` the change handler completes the added record as it does
  // any stored one (for a register whose insert handler does nothing).
  void addOnStore(bool thenChange = false);
  // For a register whose key names one record: once a new record is added,
  // `claim`, standing on it, looks whether another station stored its key
  // meanwhile. It gives nothing when the record keeps the key; else it has
  // taken the record back and gives why, which the user reads, and what was
  // typed stays, to be stored under another key.
  void claimAdded(std::function<std::optional<std::string>()> claim);

  // Buttons under the save button that let the user add a record ("Neu",
  // insert()), delete the current one ("Löschen", deleteRecord()) and, when
  // the panel has a search action, search ("Suchen", seek()).
  void offerInsertAndDelete();

  // Fields in panel order.
  void fieldDef(PanelColumn column);
  // A field for every field of the table, headed by its name.
  void fieldDefAll();
  // Shows the panel once its fields are defined.
  void display();

  void goTop();
  void goPrevious();
  void goNext();
  void goBottom();
  // Runs the search action, then shows the record it reached.
  void seek();
  // The input focus to the first field that can be edited.
  void edit();
  // Settles what was typed in the current record, calls the insert handler,
  // appends a blank record with the values the handler left, and starts
  // editing it. False when no record could be added.
  // With addOnStore(): starts editing empty fields for a new record.
  bool insert();
  // Whether empty fields for a new record are offered (addOnStore()).
  bool inserting() const { return inserting_; }
  // Calls the delete handler and, when it lets it go, marks the current record
  // deleted and moves to the next one. False when the record stays.
  bool deleteRecord();
  // Calls the change handler and stores the entered values. False when
  // nothing could be stored (bad input, a locked record, no record, a line
  // the change handler did not take).
  bool save();
  // The same with `change` run in place of the named change handler: a
  // dialog's own call of it, with arguments of its own.
  bool save(const std::function<void(Array&)>& change);
  // The entry fields show the record again, dropping what was typed; also
  // after a change made outside the panels.
  void cancel();
  // Before the record moves: what was typed and is not stored is stored or
  // dropped as the user answers; false when it stays (Cancel, a refusal).
  // The moves of the panel itself ask it first.
  [[nodiscard]] bool settleEdit();
  // Before anything acts on the record: what was typed and is not stored is
  // stored; false when it is refused and stays, with the message told.
  [[nodiscard]] bool takeEdit();

  int area() const { return area_; }
  const std::vector<EntryField*>& entryFields() const { return entries_; }
  // The field an entry field of this panel edits; "" for any other widget.
  std::string fieldName(const QWidget& entry) const;
  PushButton& saveButton() const { return *saveButton_; }
  // The entered values in panel order; nothing (after a message) when one does not convert.
  std::optional<Array> values();
  // Whether something was typed that is not stored: an editable field that
  // holds other than the record, or a value in the fields of a new record.
  bool edited() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The columns' values on the current record, the entries' texts when shown.
  std::vector<Value> recordValues() const;
  // The entered values take what another station stored in the record since
  // it was shown, where nothing was typed over here.
  void keepStored(Array& values);
  // Whether an editable field holds other than the record shows.
  bool typedOver() const;
  // Whether the entry field at `position` holds other than it was given.
  bool typedIn(std::size_t position) const;
  std::optional<Array> enteredValues(bool refuseBadInput);
  bool storeValues(const Array& values, const std::vector<Value>& before);
  // Appends a record with the non-empty values; false when none could be added.
  bool append(const Array& values);
  // Adds the record whose values were typed into the offered empty fields.
  bool storeNew();
  void dropNew();
  // The current record's lock, or nothing when it is refused (the user is told).
  std::optional<db::RecordLock> lockRecord();
  void move(const std::function<void()>& step, int direction);
  // Shows the current record; `force` also when it looks as it was shown.
  void show(bool force);
  void showTexts(const std::vector<Value>& values);
  void layOut();
  void showAsRead(EntryField& entry);
  void refuse(std::string_view text);

  int area_;
  PanelHandlers handlers_;
  std::optional<std::string> notTaken_;
  bool addOnStore_ = false;
  bool changeAfterAdding_ = false;
  std::function<std::optional<std::string>()> claimAdded_;
  bool inserting_ = false;
  // The record the area stood on when the new one was offered.
  db::RecNo insertFrom_ = 0;
  std::function<void()> search_;
  std::vector<PanelColumn> columns_;
  std::vector<EntryField*> entries_;
  std::vector<QWidget*> labels_;
  // The hint of a field with a prompt, read beside it; nullptr for the others.
  std::vector<Label*> hints_;
  std::string shown_;
  // What the entry fields were given, to tell what was typed since.
  std::vector<std::string> shownTexts_;
  // The values shown, as the entry fields give them back, and their record.
  std::vector<Value> base_;
  db::RecNo baseRecord_ = 0;
  QScrollArea* scroll_;
  QWidget* fields_;
  PushButton* saveButton_;
  std::vector<PushButton*> recordButtons_;
  QTimer lookTimer_;
};

}  // namespace rt::gui
