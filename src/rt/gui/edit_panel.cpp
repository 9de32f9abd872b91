/*
 * Shows the record of one work area in labelled entry fields and writes what was typed back to it.
 * The columns, labels, hints and entries stand in parallel vectors, so one index means the same
 * column in each. show() fills the fields and remembers the texts it gave them and the values
 * behind those; the texts tell what the user typed, the values serve to merge in what another
 * station stored. A save reads the fields, locks the record, merges, calls the change handler and
 * then writes what still differs. With addOnStore_ set, insert() only blanks the fields, and the
 * record is appended by storeNew() at the save.
 */
#include "rt/gui/edit_panel.h"

#include <QFocusEvent>
#include <QScrollArea>
#include <algorithm>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/edit_base.h"
#include "rt/db/notices.h"
#include "rt/db/workareas.h"
#include "rt/gui/clash_question.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/focus_order.h"
#include "rt/gui/fonts.h"
#include "rt/gui/internal/focus_reason.h"
#include "rt/gui/internal/panel_watch.h"
#include "rt/gui/label.h"
#include "rt/gui/message_box.h"
#include "rt/gui/push_button.h"
#include "rt/gui/text.h"

namespace rt::gui {

using namespace rt::literals;

namespace {

constexpr int kGap = 6;
constexpr int kButtonSize = 30;

// Past the deleted records in the direction of the move, whatever the table
// setting; a move off either end stays on the last record that end has.
void settle(db::WorkArea& area, int direction) {
  // Stops at either end as well as at the first record not deleted, so the caller has to look at
  // eof and bof afterwards.
  auto passDeleted = [&area](int step) {
    while (!area.eof() && !area.bof() && area.deleted()) area.skip(step);
  };
  passDeleted(direction);
  // Of five records with 4 and 5 deleted but visible, a step forward from 3 runs past the end;
  // goBottom() then gives 5 and the way back ends on 3.
  if (area.eof() && direction > 0) {
    area.goBottom();
    passDeleted(-1);
  }
  // Also reached from the step above, when the way back from the bottom found nothing but deleted
  // records.
  if (area.bof()) {
    area.goTop();
    passDeleted(1);
  }
  // Record 0 is no record, so a deleted one is not left standing in the fields for editing.
  if (!area.eof() && area.deleted()) area.goTo(0);
}

// A value as an entry field showing it gives it back, to compare with what was typed.
std::vector<Value> asEntered(const std::vector<Value>& values) {
  // Display may drop detail a stored value has, and comparing it directly with typed input would
  // then find a change nobody made. A text that cannot be read back leaves the value as it is.
  std::vector<Value> entered;
  for (const Value& value : values) entered.push_back(entryValue(displayText(value), value).value_or(value));
  return entered;
}

}  // namespace

EditPanel::EditPanel(QWidget* parent, int area, const PanelPlace& place, std::string_view font, PanelHandlers handlers,
                     std::function<void()> search)
    : QWidget(parent), area_(area), handlers_(std::move(handlers)), search_(std::move(search)) {
  placePanel(*this, place);
  if (!font.empty()) setFontName(*this, font);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  // Created without a parent because setWidget() hands it to the scroll area, which then owns it.
  fields_ = new QWidget;
  scroll_->setWidget(fields_);
  saveButton_ = new PushButton(this, {0, 0}, {kButtonSize, kButtonSize}, PushButton::kSavePicture);
  saveButton_->setObjectName(QStringLiteral("save"));
  saveButton_->setAction([this] { save(); });
  watchArea(*this, lookTimer_, area, [this](bool) {
    // A new record being typed stays until the area goes to another record.
    if (inserting_ && db::area(area_).recNo() == insertFrom_) return;
    // Read before dropNew() clears the flag. A dropped new record forces the redraw, so that what
    // was typed for it does not stay in the fields over another record.
    const bool dropped = inserting_;
    dropNew();
    show(dropped);
  });
  layOut();
}

void EditPanel::offerInsertAndDelete() {
  // A second call adds nothing, so the buttons cannot be doubled.
  if (!recordButtons_.empty()) return;
  const auto offer = [this](std::string_view caption, const char* name, std::function<void()> action) {
    auto* button = new PushButton(this, {0, 0}, {kButtonSize, kButtonSize}, caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setAction(std::move(action));
    recordButtons_.push_back(button);
  };
  offer("Neu", "insert", [this] { insert(); });
  offer("Löschen"_cp850, "delete", [this] { deleteRecord(); });
  if (search_) offer("Suchen", "search", [this] { seek(); });
  layOut();
}

// Once this text is set, save() leaves the writing to the change handler, skips storeValues() and
// shows the text if no write was noticed.
void EditPanel::storeByChangeHandler(std::string notTaken) { notTaken_ = std::move(notTaken); }

// From here on insert() appends nothing itself; the record comes into being in storeNew(). With
// thenChange the change handler runs after the append as well.
void EditPanel::addOnStore(bool thenChange) {
  addOnStore_ = true;
  changeAfterAdding_ = thenChange;
}

// Asked right after a new record was appended. A returned text is the reason for refusing it: it
// is shown, and the panel stays in the state of typing a new record.
void EditPanel::claimAdded(std::function<std::optional<std::string>()> claim) { claimAdded_ = std::move(claim); }

void EditPanel::dropNew() {
  if (!inserting_) return;
  inserting_ = false;
  // A signature built by show() has at least a record number or "-" in it, so an empty one matches
  // none and the next show() does not return early.
  shown_.clear();
}

void EditPanel::fieldDef(PanelColumn column) {
  const db::WorkArea& area = db::area(area_);
  auto* label = new Label(fields_, {0, 0}, {0, 0}, column.heading, Qt::AlignRight | Qt::AlignVCenter);
  bool storable = isStorable(column, area);
  // The test for storable comes first, so that a column without a field to store in is not looked
  // up in the area's structure.
  bool memo = storable && area.field(area.fieldPos(columnField(column, area))).type == 'M';
  // Typing stops at the field's width; a memo has none.
  auto* entry = new EntryField(fields_, {0, 0}, {0, 0}, storable && !memo ? typingWidth(column, area) : 0);
  entry->setObjectName(toQt(column.read ? column.heading : columnField(column, area)).toLower());
  entry->setEditable(storable);
  // A prompt in a field a few characters wide would show as "1…": it stands beside it.
  Label* hint = nullptr;
  if (!column.prompt.empty()) {
    hint = new Label(fields_, {0, 0}, {0, 0}, column.prompt, Qt::AlignLeft | Qt::AlignVCenter);
    hint->setObjectName(entry->objectName() + QStringLiteral("Hint"));
    entry->setToolTip(toQt(column.prompt));
  }
  // Pushed even when null: layOut() reads hints_ by the same index as the entries.
  hints_.push_back(hint);
  labels_.push_back(label);
  entries_.push_back(entry);
  // Moved from last, because the lines above still read the heading, the field and the prompt.
  columns_.push_back(std::move(column));
  if (storable) entry->installEventFilter(this);
  layOut();
}

bool EditPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !windowLeft(*static_cast<QFocusEvent*>(event)))
    if (auto* entry = qobject_cast<EntryField*>(watched)) showAsRead(*entry);
  // The event is only watched, not consumed, so the entry still handles its own loss of focus.
  return QWidget::eventFilter(watched, event);
}

// A number or date left shows as it was read ("1.234" as 1234.00, "01021950"
// as 01.02.1950), so that the user sees what will be stored; text that cannot
// be read stays for its refusal.
void EditPanel::showAsRead(EntryField& entry) {
  const auto at = std::find(entries_.begin(), entries_.end(), &entry);
  db::WorkArea& area = db::area(area_);
  if (at == entries_.end() || !area.isOpen()) return;
  // The stored value serves as the pattern for reading the text: its type decides whether the
  // entry is rewritten. The record itself is not touched.
  const Value stored = columnValue(columns_[static_cast<std::size_t>(at - entries_.begin())], area);
  if (!stored.isNumber() && !stored.isDate()) return;
  if (const std::optional<Value> value = entryValue(entry.editBuffer(), stored)) entry.setData(displayText(*value));
}

void EditPanel::fieldDefAll() {
  for (PanelColumn& column : fieldColumns(db::area(area_))) fieldDef(std::move(column));
}

// Filled by force before it becomes visible. The class's own show(bool) hides the one of QWidget,
// hence the qualified call.
void EditPanel::display() {
  show(true);
  QWidget::show();
  lookTimer_.start();
}

void EditPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

// The fields flow from left to right in rows; the save button stands at the
// upper right, and the fields scroll when they need more room than the panel has.
void EditPanel::layOut() {
  QFontMetrics metrics(font());
  int height = metrics.height() + 8;
  int buttonWidth = kButtonSize;
  // The widest caption sets the width for all record buttons, and with it how much room is left
  // for the fields.
  for (const PushButton* button : recordButtons_)
    buttonWidth = std::max(buttonWidth, metrics.horizontalAdvance(button->text()) + 16);
  int room = std::max(width() - buttonWidth - 2 * kGap, 1);
  int x = kGap;
  int y = kGap;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    int labelWidth = metrics.horizontalAdvance(toQt(columns_[i].heading)) + 4;
    int entryWidth = metrics.averageCharWidth() * columnWidth(columns_[i], db::area(area_)) + 12;
    int hintWidth = hints_[i] != nullptr ? metrics.horizontalAdvance(toQt(columns_[i].prompt)) + 4 : 0;
    // The test on x keeps a field wider than the room from leaving an empty row before it. With
    // room 200 and two fields of label 60 and entry 80, the first starts at 6, the next would
    // start at 158 and end at 298, so it goes to a new row.
    if (x > kGap && x + labelWidth + entryWidth + hintWidth > room) {
      x = kGap;
      y += height + kGap;
    }
    labels_[i]->setGeometry(x, y, labelWidth, height);
    entries_[i]->setGeometry(x + labelWidth + 2, y, entryWidth, height);
    if (hints_[i] != nullptr) hints_[i]->setGeometry(x + labelWidth + entryWidth + 4, y, hintWidth, height);
    x += labelWidth + entryWidth + (hintWidth > 0 ? hintWidth + 2 : 0) + 2 * kGap;
  }
  // The content is no wider than the room, so further rows make it grow downwards, where the
  // scroll area takes them up.
  fields_->resize(room, y + height + kGap);
  scroll_->setGeometry(0, 0, room + kGap, this->height());
  saveButton_->setGeometry(width() - buttonWidth - kGap, kGap, kButtonSize, kButtonSize);
  int buttonY = kGap;
  for (PushButton* button : recordButtons_) {
    // Raised before use, which leaves the top place to the save button: it stands at 6, the others
    // at 42, 78 and 114.
    buttonY += kButtonSize + kGap;
    button->setGeometry(width() - buttonWidth - kGap, buttonY, buttonWidth, kButtonSize);
  }
}

// Gives an empty name for a widget that is not one of the entries.
std::string EditPanel::fieldName(const QWidget& entry) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i] == &entry) return columnField(columns_[i], db::area(area_));
  return {};
}

// Gives one value per column even when the area is closed, so that callers may index the result
// like columns_.
std::vector<Value> EditPanel::recordValues() const {
  db::WorkArea& area = db::area(area_);
  std::vector<Value> values;
  for (const PanelColumn& column : columns_) values.push_back(area.isOpen() ? columnValue(column, area) : Value());
  return values;
}

void EditPanel::show(bool force) {
  db::WorkArea& area = db::area(area_);
  std::vector<Value> values = recordValues();
  // Record 12 with the texts "Meier" and "3" gives 12, Meier and 3 with 0x1F between them; the
  // separator keeps "ab", "c" apart from "a", "bc". The end of the table counts as record 0, a
  // closed area as "-".
  std::string signature = area.isOpen() ? std::to_string(area.eof() ? 0 : area.recNo()) : std::string("-");
  for (const Value& value : values) signature += '\x1F' + displayText(value);
  if (!force && signature == shown_) return;
  const db::RecNo record = area.isOpen() && !area.eof() ? area.recNo() : 0;
  // Another station's change to the record being edited leaves what was typed
  // here standing: the save weighs the two, and asks where both changed a field.
  const bool keepTyped = !force && record != 0 && record == baseRecord_ && shownTexts_.size() == entries_.size();
  const std::vector<Value> entered = asEntered(values);
  shownTexts_.resize(entries_.size());
  base_.resize(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Skipping leaves the old text and base value too. If 5 was shown, 7 typed and 6 stored
    // elsewhere, the base stays 5, so the field still counts as typed in and the merge sees that
    // both sides changed it.
    if (keepTyped && typedIn(i)) continue;
    shownTexts_[i] = displayText(values[i]);
    entries_[i]->setData(shownTexts_[i]);
    base_[i] = entered[i];
  }
  shown_ = signature;
  baseRecord_ = record;
}

// Needs one value per entry. The texts are remembered as given, so edited() stays false until the
// user types into them.
void EditPanel::showTexts(const std::vector<Value>& values) {
  shownTexts_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    shownTexts_.push_back(displayText(values[i]));
    entries_[i]->setData(shownTexts_.back());
  }
}

void EditPanel::keepStored(Array& values) {
  db::WorkArea& area = db::area(area_);
  // base_ belongs to the record last shown; against another one the merge would compare unrelated
  // values.
  if (baseRecord_ == 0 || area.recNo() != baseRecord_) return;
  // Positions passed to this function count from 1, the columns from 0.
  const db::ClashRule rule = askOnClash(this, "Datensatz " + std::to_string(area.recNo()), [this](int position) {
    const PanelColumn& column = columns_.at(static_cast<std::size_t>(position - 1));
    return column.heading.empty() ? columnField(column, db::area(area_)) : column.heading;
  });
  // Three states meet here: what was shown, what the record holds now, and what was typed. The
  // stored values go through asEntered() because base_ did too. This needs the record freshly read
  // under its lock.
  const std::vector<Value> merged =
      db::mergeEdit(base_, asEntered(recordValues()), std::vector<Value>(values.begin(), values.end()), rule);
  values.assign(merged.begin(), merged.end());
}

void EditPanel::cancel() {
  inserting_ = false;
  show(true);
}

void EditPanel::refuse(std::string_view text) {
  messageBox(this, text, "Eingabe nicht gespeichert", Buttons::Ok, Icon::Warning);
}

// With refuseBadInput the first unreadable field is reported, gets the focus and ends the reading
// with no result. Without it the stored value stands in for bad input, so there is always an
// array, on which deleteRecord() relies.
std::optional<Array> EditPanel::enteredValues(bool refuseBadInput) {
  std::vector<Value> stored = recordValues();
  Array values;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::string typed = entries_[i]->editBuffer();
    std::optional<Value> value = entryValue(typed, stored[i]);
    if (!value && refuseBadInput) {
      const PanelColumn& column = columns_[i];
      refuse(entryRefusal(typed, stored[i], column.heading.empty() ? column.field : column.heading));
      enterPart(*entries_[i]);
      return std::nullopt;
    }
    values.push_back(value ? *value : stored[i]);
  }
  return values;
}

std::optional<Array> EditPanel::values() { return enteredValues(true); }

std::optional<db::RecordLock> EditPanel::lockRecord() {
  db::WorkArea& area = db::area(area_);
  db::RecordLock lock(area);
  // The lock has read the record anew: one deleted meanwhile is not written.
  if (lock.held() && !area.deleted()) return lock;
  refuse("Datensatz " + std::to_string(area.recNo()) +
         (lock.held() ? std::string(" wurde an einer anderen Station gelöscht."_cp850) : " ist z.Zt. gesperrt!"));
  return std::nullopt;
}

bool EditPanel::storeValues(const Array& values, const std::vector<Value>& before) {
  db::WorkArea& area = db::area(area_);
  std::vector<Value> now = recordValues();
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < columns_.size() && i < values.size(); ++i) {
    if (!isStorable(columns_[i], area)) continue;
    // A field the handler wrote keeps what it wrote.
    if (displayText(now[i]) != displayText(before[i])) continue;
    // Compared as shown texts. With 5 before the handler, 5 after it and 7 in values, 7 is
    // written; had the handler itself put 6 into the record, the check above would have kept the
    // 6.
    if (displayText(values[i]) != displayText(now[i])) changed.push_back(i);
  }
  // Nothing to write counts as success, without a lock or a commit.
  if (changed.empty()) return true;
  std::optional<db::RecordLock> lock = lockRecord();
  if (!lock) return false;
  try {
    for (std::size_t i : changed) area.put(columnField(columns_[i], area), values[i]);
    area.commit();
  } catch (const Error& error) {
    lock->release();
    refuse(error.description());
    return false;
  }
  return true;
}

bool EditPanel::save() {
  if (inserting_) return storeNew();
  // A handler that stores alone is not asked to store what nobody typed.
  if (notTaken_ && !typedOver()) return true;
  return save([this](Array& values) { callPanelHandler(handlers_.change, area_, values); });
}

// Compares with the record as it is now, whereas edited() compares with what the fields were
// given.
bool EditPanel::typedOver() const {
  std::vector<Value> stored = recordValues();
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i]->isReadOnly() && entries_[i]->editBuffer() != displayText(stored[i])) return true;
  return false;
}

// Against what the fields were given, not the record: the area may have moved before the panel heard of it.
bool EditPanel::edited() const {
  for (std::size_t i = 0; i < entries_.size() && i < shownTexts_.size(); ++i)
    if (typedIn(i)) return true;
  return false;
}

bool EditPanel::typedIn(std::size_t position) const {
  return !entries_[position]->isReadOnly() && entries_[position]->editBuffer() != shownTexts_[position];
}

bool EditPanel::save(const std::function<void(Array&)>& change) {
  if (inserting_) return storeNew();
  db::WorkArea& area = db::area(area_);
  if (!area.isOpen() || area.eof()) {
    // Over an empty table what was typed has nowhere to go: say so, not drop it silently.
    if (area.isOpen() && typedOver())
      refuse("Es wird kein Datensatz angezeigt, in dem die Eingabe gespeichert werden könnte."_cp850);
    return false;
  }
  // Read before locking, so that unreadable input is refused while the record is still free.
  std::optional<Array> values = enteredValues(true);
  if (!values) return false;
  // Locked, the record is read afresh: what another station stored in it
  // since it was shown stays, unless it was typed over here.
  std::optional<db::RecordLock> held = lockRecord();
  if (!held) return false;
  keepStored(*values);
  // A value the handler found no room for, or refused, leaves the record as it was.
  const auto changed = [&] {
    try {
      // The handler may count on this area being the selected one.
      db::select(area_);
      change(*values);
      return true;
    } catch (const Error& error) {
      // Only data errors become a message to the user; others go on to the caller.
      if (error.kind() != Error::Kind::Data) throw;
      refuse(error.description());
      return false;
    }
  };
  if (notTaken_) {
    // The inner block limits the observation to the handler's run, so that only notices from that
    // time decide whether it wrote.
    bool written = false;
    {
      db::Observation writes(area_,
                             [&written](unsigned notices) { written = written || (notices & db::kWritten) != 0; });
      if (!changed()) return false;
    }
    if (!written) {
      refuse(*notTaken_);
      return false;
    }
    show(true);
    return true;
  }
  // Taken before the handler runs. If it appends a record, the count goes from 10 to 11,
  // sameRecord turns false and the values are not written over the record it left current.
  db::RecNo record = area.recNo();
  db::RecNo count = area.lastRec();
  std::vector<Value> before = recordValues();
  if (!changed()) return false;
  // A handler that went to another record or added one has stored what it meant to.
  bool sameRecord = area.isOpen() && !area.eof() && area.recNo() == record && area.lastRec() == count;
  if (sameRecord && !storeValues(*values, before)) return false;
  show(true);
  return true;
}

bool EditPanel::insert() {
  db::WorkArea& area = db::area(area_);
  if (!area.isOpen() || !settleEdit()) return false;
  Array values;
  for (const Value& value : recordValues()) values.push_back(blankLike(value));
  if (addOnStore_) {
    inserting_ = true;
    // The area does not move while the new record is typed; the watch compares with this number to
    // tell whether it has gone elsewhere.
    insertFrom_ = area.recNo();
    showTexts(values);
    edit();
    return true;
  }
  callPanelHandler(handlers_.insert, area_, values);
  if (!append(values)) return false;
  show(true);
  edit();
  return true;
}

bool EditPanel::append(const Array& values) {
  db::WorkArea& area = db::area(area_);
  if (!area.appendBlank()) {
    refuse("Es kann z.Zt. kein Datensatz angefügt werden!"_cp850);
    return false;
  }
  db::RecordLock appended = db::RecordLock::appended(area);
  try {
    // Empty values are left out, since the appended record is blank already.
    for (std::size_t i = 0; i < columns_.size() && i < values.size(); ++i)
      if (isStorable(columns_[i], area) && !isEmpty(values[i])) area.put(columnField(columns_[i], area), values[i]);
    area.commit();
  } catch (const Error& error) {
    // Let go before the message, so that the record is not held locked while the user reads it.
    appended.release();
    refuse(error.description());
  }
  return true;
}

bool EditPanel::storeNew() {
  db::WorkArea& area = db::area(area_);
  if (!area.isOpen()) return false;
  std::optional<Array> values = enteredValues(true);
  if (!values) return false;
  // The handler has told the user why it keeps the record back.
  std::optional<Value> answer = callPanelHandler(handlers_.insert, area_, *values);
  // Only a number other than 0 keeps the record back; no answer, or one of another type, lets it
  // be stored.
  if (answer && answer->isNumber() && answer->num() != 0) return false;
  const db::RecNo count = area.lastRec();
  if (!append(*values)) return false;
  if (claimAdded_) {
    if (const std::optional<std::string> why = claimAdded_()) {
      // Back where the new record was offered, the end staying the end, so
      // that the typed fields stay.
      area.goTo(insertFrom_ > count ? area.lastRec() + 1 : insertFrom_);
      // The end has moved with the append: offered at 11 behind ten records, the new one is now
      // offered at 12. Without the new number the watch would take this for a move and drop what
      // was typed.
      insertFrom_ = area.recNo();
      refuse(*why);
      return false;
    }
  }
  // Cleared only after the claim has passed; until then a save has to come back here rather than
  // write over an existing record.
  inserting_ = false;
  if (changeAfterAdding_) {
    db::select(area_);
    callPanelHandler(handlers_.change, area_, *values);
  }
  show(true);
  return true;
}

bool EditPanel::deleteRecord() {
  // A new record not stored yet is only dropped.
  if (inserting_) {
    cancel();
    return false;
  }
  db::WorkArea& area = db::area(area_);
  if (!area.isOpen() || area.eof()) return false;
  Array values = *enteredValues(false);
  std::optional<Value> answer = callPanelHandler(handlers_.remove, area_, values);
  // Stricter than storeNew(): an answer that is not a number keeps the record from being deleted.
  bool letGo = !answer || (answer->isNumber() && answer->num() == 0);
  std::optional<db::RecordLock> lock = letGo && !area.eof() ? lockRecord() : std::nullopt;
  if (!lock) {
    show(true);
    return false;
  }
  area.deleteRecord();
  area.commit();
  lock->release();
  // After the last record was deleted the step runs off the end, and settle() goes back to the
  // nearest one before it that is not deleted.
  move([&area] { area.skip(1); }, 1);
  return true;
}

// Callers settle unsaved typing first, as the fields are overwritten by force here. The direction
// tells settle() which way to pass deleted records.
void EditPanel::move(const std::function<void()>& step, int direction) {
  db::WorkArea& area = db::area(area_);
  if (!area.isOpen()) return;
  dropNew();
  step();
  settle(area, direction);
  show(true);
}

// True means the caller may leave the record: nothing was typed, the save succeeded, or the input
// was discarded. A failed save or a cancelled question keeps the user where he is.
bool EditPanel::settleEdit() {
  if (!edited()) return true;
  switch (messageBox(this, "Die Eingabe in diesem Datensatz speichern?", "Datensatz geändert"_cp850,
                     Buttons::YesNoCancel, Icon::Question)) {
    case Answer::Yes: return save();
    case Answer::No: cancel(); return true;
    default: return false;
  }
}

// Saves without asking, unlike settleEdit().
bool EditPanel::takeEdit() { return !edited() || save(); }

void EditPanel::goTop() {
  if (settleEdit()) move([this] { db::area(area_).goTop(); }, 1);
}

void EditPanel::goPrevious() {
  if (settleEdit()) move([this] { db::area(area_).skip(-1); }, -1);
}

void EditPanel::goNext() {
  if (settleEdit()) move([this] { db::area(area_).skip(1); }, 1);
}

void EditPanel::goBottom() {
  // Already at the end, so deleted records are passed backwards; goTop() passes them forwards for
  // the same reason.
  if (settleEdit()) move([this] { db::area(area_).goBottom(); }, -1);
}

void EditPanel::seek() {
  if (!settleEdit()) return;
  // A new record nobody typed in passes settleEdit() without a question and is still marked as
  // being inserted, so it is dropped here.
  dropNew();
  if (search_) search_();
  show(true);
}

// Puts the focus in the first entry that can be written; with none, the focus stays where it is.
void EditPanel::edit() {
  for (EntryField* entry : entries_) {
    if (entry->isReadOnly()) continue;
    entry->setFocus();
    entry->selectAll();
    return;
  }
}

}  // namespace rt::gui
