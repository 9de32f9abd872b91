/*
 * Builds the window in which received insurance payments are entered as a batch. A list and an
 * entry panel stand over the same work area, the batch lines. The three search fields share one
 * text in the run; each button passes it with its search order to StapVersSuch, which fills the
 * current batch line from the record picked. Date and amount are then typed in the entry panel,
 * which stores them through handlers given by name. On closing, keeps_ says whether the batch is
 * kept or dropped.
 */
#include "caseops/caseops.h"
#include "dialogs/highlight.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/window_value.h"
#include "insurance/internal/panels.h"
#include "insurance/internal/payment_batch.h"
#include "insurance/internal/value_names.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"
#include "rt/gui/leave_question.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace insurance {

using caseops::column;
using namespace rt::gui;
using namespace rt::literals;

namespace {

constexpr int kRowY = 155;
constexpr int kRowHeight = 25;
constexpr int kYellow = 6;

// The amount is shown through a variable instead of a table field, and the heading ends with the
// text of a setting. List and entry panel share this column and differ only in its width.
PanelColumn paid(int width) {
  PanelColumn made;
  made.fieldVariable = std::string(var::b_b_g);
  made.heading = "Betrag/" + shell::settingText(var::w_g);
  made.width = width;
  return made;
}

}  // namespace

BatchDialog::BatchDialog(BatchRun& run)
    : AKDialog(run.owner, {10, Scale::widthAndHeight().y(30)},
               {Scale::widthAndHeight().x(770), Scale::widthAndHeight().y(500)},
               {{PresParam::Background, Colour::index(kYellow)}}),
      run_(run),
      shared_(rt::memvars()) {
  setObjectName(QStringLiteral("batchDialog"));
  setTitle("Eingabe von erhaltenen Versicherungs-Zahlungen ´auf Stapel´"_cp850);
  setTaskListEntry(true);
  setMaximizeButton(false);
  shared_.declare(var::oCB, dialogs::windowValue(this));
  const Scale scale = Scale::widthAndHeight();
  const auto label = [&](int x, std::string_view caption) {
    new Label(this, {scale.x(x), scale.y(kRowY)}, {scale.x(90), scale.y(kRowHeight)}, caption,
              Qt::AlignRight | Qt::AlignVCenter);
  };
  label(10, "~Verstorb.:");
  name_ = searchField(110, "oSle0");
  // The last argument is the search order that StapVersSuch sets: 3 for the name, 2 for the code,
  // 1 for the order number.
  byName_ = searchButton(190, "~Name", name_, 3);
  label(240, "Vers-K~Z:");
  code_ = searchField(340, "oSle1");
  byCode_ = searchButton(420, "~Kennz", code_, 2);
  label(470, "~Auftrags-Nr.:");
  number_ = searchField(570, "oSle");
  byNumber_ = searchButton(650, "~Such", number_, 1);

  const int area = tables::kBatchLineArea;
  // The batch area is selected while the panels over it are built; the caller's selection comes
  // back when the constructor ends.
  rt::db::SelectScope selected(area);
  browse_ = new BrowsePanel(this, area, PanelPlace::docked(PanelPlace::Edge::Top, 100, 60), fontName());
  browse_->setObjectName(QStringLiteral("browse"));
  browse_->fieldDef(column("auftrnr", "Auftrag", 5));
  browse_->fieldDef(column("verskz", "Vers-KZ", 5));
  browse_->fieldDef(column("bb", "Zeile", 2));
  browse_->fieldDef(column("abrname", "Versicherung", 25));
  // Wide enough for a whole date.
  browse_->fieldDef(column("bez_am", "Datum", 10));
  browse_->fieldDef(paid(6));
  edit_ = new EditPanel(this, area, PanelPlace::docked(PanelPlace::Edge::Bottom, 100, 30), fontName(),
                        {"StapVEntf", "StapVEinfg", "StapVAend"}, [this] {
                          // A line that already has an order number is searched by it; a line
                          // without one, where the number is 0, uses what stands in the number
                          // field.
                          const double number = rt::db::area(tables::kBatchLineArea).get("auftrnr").num();
                          StapVersSuch(number > 0 ? rt::formatNumber(number, 6, 0) : orderNumberKey(), this, 1);
                        });
  edit_->setObjectName(QStringLiteral("edit"));
  edit_->storeByChangeHandler(std::string("Zeile nicht übernommen."_cp850));
  // The locked fields come from the record picked in StapVersSuch, so only date and amount can be
  // typed.
  edit_->fieldDef(locked(column("auftrnr", "Auftrag", 5)));
  edit_->fieldDef(locked(column("verskz", "Vers-KZ", 5)));
  edit_->fieldDef(locked(column("bb", "Zeile", 2)));
  edit_->fieldDef(locked(column("abrname", "Versicherung", 25)));
  edit_->fieldDef(column("bez_am", "Datum", 10));
  edit_->fieldDef(paid(8));
  browse_->display();
  edit_->display();
  bindKeys();
  // A user event redraws both panels, so whoever changes the batch from outside can post one to
  // have it shown.
  setEventHandler([this](const Event& event) {
    if (event.code == Event::kUser) refresh();
    if (event.code == Event::kClick && event.target == number_) number_->setFocus();
  });
  enterPart(*number_);
}

EntryField* BatchDialog::searchField(int x, const char* name) {
  const Scale scale = Scale::widthAndHeight();
  auto* field = new EntryField(this, {scale.x(x), scale.y(kRowY)}, {scale.x(80), scale.y(kRowHeight)}, 6);
  field->setObjectName(QString::fromLatin1(name));
  field->setTabStop(true);
  setBackground(*field, Colour::index(Colour::kEntryFieldBackground));
  dialogs::highlightOnFocus(*field);
  // The three fields share one search text.
  field->setDataLink({[this] { return rt::Value(rt::trimRight(run_.cKEY)); },
                      [this](const rt::Value& value) { run_.cKEY = value.text(); }});
  // Loads the shared text at once, so the field does not start out blank when the run already has
  // a key.
  field->setData();
  return field;
}

PushButton* BatchDialog::searchButton(int x, std::string_view caption, EntryField* field, int order) {
  const Scale scale = Scale::widthAndHeight();
  auto* button = new PushButton(this, {scale.x(x), scale.y(kRowY)}, {scale.x(40), scale.y(kRowHeight)}, caption);
  button->setAction([this, field, order] {
    // The order number gets the form of a case key, while name and code are trimmed and put in
    // upper case: " aok" is searched as "AOK". The key goes into the run first, because all three
    // fields read it from there.
    run_.cKEY = order == 1 ? orderNumberKey() : rt::upper(rt::trim(field->getData()));
    StapVersSuch(run_.cKEY, this, order);
    // Marked, so that the next search text typed replaces it.
    enterPart(*field);
  });
  return button;
}

// Reads the edit buffer, the text as it stands in the field at that moment. StapVAend also falls
// back on this key for a line without a number.
std::string BatchDialog::orderNumberKey() const { return tables::typedCaseKey(number_->editBuffer()); }

// The letters are those marked with "~" in the captions, so a changed caption needs its key
// changed here too. A, V and Z enter a field; S, N and K press a button.
void BatchDialog::bindKeys() {
  bindKey(alt('A'), [this](const Event&) { enterPart(*number_); });
  bindKey(alt('V'), [this](const Event&) { enterPart(*name_); });
  bindKey(alt('Z'), [this](const Event&) { enterPart(*code_); });
  bindKey(alt('S'), [this](const Event&) { postActivation(byNumber_); });
  bindKey(alt('N'), [this](const Event&) { postActivation(byName_); });
  bindKey(alt('K'), [this](const Event&) { postActivation(byCode_); });
  bindKey(fKey(1), [this](const Event&) {
    const Scale scale = Scale::widthAndHeight();
    dialogs::F1(tables::dataDirectory() + "f1_SE.dbf", "Bedienungshinweise", this, scale.x(680), scale.y(460));
  });
  bindKey(fKey(7), [this](const Event& event) {
    // F7 has two uses: outside an entry field it starts editing, inside one it saves. The focus
    // goes back to the panel only after a successful save, so a refused value can be corrected on
    // the spot.
    if (qobject_cast<EntryField*>(event.target) == nullptr) return edit_->edit();
    if (edit_->save()) edit_->setFocus();
  });
  bindPanelKeys(*this, *edit_);
  bindKey(fKey(10), [this](const Event&) {
    // A refused entry keeps the dialog open with the message.
    if (!edit_->takeEdit()) return;
    setFocus();
    // Set before the close is posted, so the answer is there when the dialog ends.
    keeps_ = true;
    postClose();
  });
  bindKey(kEsc, [this](const Event&) { askToLeave(); });
}

void BatchDialog::askToLeave() {
  // The line typed is posted with the others, or the dialog stays on its refusal.
  const std::optional<Leaving> answer = askOnLeaving(*edit_, "Eingaben speichern?", "Programm STAPEL-EINGABE beenden.");
  // No answer means that the dialog stays open.
  if (!answer) return;
  keeps_ = *answer == Leaving::Keep;
  postClose();
}

void BatchDialog::refresh() { showAfresh(tables::kBatchLineArea, *browse_, *edit_); }

}  // namespace insurance
