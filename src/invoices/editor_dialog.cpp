/*
 * Builds the dialog frame the line editors share and runs it until the user leaves for good. The
 * constructor turns an EditorLayout into the totals row, the two panels and the key bindings, all
 * over one scratch table that is addressed by its work area number. A key action that ends the
 * dialog notes a Closing and posts the close; runEditor reads it once the loop has returned and
 * either hands it on or inserts a line and builds the next dialog. Panels, print and handlers
 * share the area's record pointer, so code that moves it for its own ends has to put it back.
 */
#include "invoices/editor_dialog.h"

#include <algorithm>

#include "dialogs/highlight.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/window_value.h"
#include "invoices/article_picker.h"
#include "invoices/line_values.h"
#include "invoices/order_lines.h"
#include "invoices/scratch_table.h"
#include "print/list_line.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/joined_parts.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"
#include "rt/gui/leave_question.h"
#include "shell/routine_calls.h"
#include "shell/settings.h"
#include "tables/opener.h"

namespace invoices {

using namespace rt::gui;
using namespace rt::literals;

namespace {

constexpr int kRowY = 155;
// The row has to fit into the tenth of the height that the panels leave free: 60 % above and 30 %
// below of about 500 leave about 50, of which it takes 25.
constexpr int kRowHeight = 25;

}  // namespace

PanelColumn fieldColumn(const char* field, const char* heading, int width) {
  PanelColumn column;
  column.field = field;
  column.heading = heading;
  column.width = width;
  return column;
}

PanelColumn readOnlyColumn(const char* field, const char* heading) {
  PanelColumn column = fieldColumn(field, heading);
  column.readOnly = true;
  return column;
}

// Sets the variable's name and leaves `field` empty, so code that compares `field` does not match
// a money column.
PanelColumn moneyColumn(std::string_view variable, const char* label) {
  PanelColumn column;
  column.fieldVariable = std::string(variable);
  column.heading = std::string(label) + "/" + shell::settingText(shell::var::w_g);
  return column;
}

// Works on its own copy, so the browse panel's columns keep the widths they were given. The prompt
// is matched by the exact lower-case field name.
std::vector<PanelColumn> typingFields(std::vector<PanelColumn> columns, bool prompt) {
  for (PanelColumn& field : columns) {
    field.width = -1;
    if (prompt && field.field == "zugr_z_st") field.prompt = "Artikelnr. eingeben ...";
  }
  return columns;
}

// The right edge stays and the left one moves. Qt's right() is left + width - 1, hence the + 1: a
// caption at 170 with width 60 that needs 75 gets its left edge at 229 + 1 - 75 = 155. At the
// window's edge it stops at 0, even if that leaves less than it needs.
void showWhole(Label& caption) {
  QRect place = caption.geometry();
  const int needed = caption.sizeHint().width();
  if (needed <= place.width()) return;
  place.setLeft(std::max(0, place.right() + 1 - needed));
  caption.setGeometry(place);
}

// The names come from the record the case area stands on, not from a search for `cAuf`; the caller
// must have the case current.
std::string editorTitle(std::string_view what, std::string_view cAuf) {
  const rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  const auto names = [&cases](std::string_view first, std::string_view second) {
    return rt::joinedParts(", ", {cases.get(first).text(), cases.get(second).text()});
  };
  return std::string(what) + " zu Auftrag " + std::string(cAuf) + " / " + names("name", "vorname") + " / " +
         names("ansp_name", "ansp_vname");
}

std::string totalText(double sum) { return print::figureText(sum, 8); }

// The printed routine takes its arguments by position, so the order of the first seven is fixed
// and `more` may only follow them.
void printLines(std::string_view routine, std::string_view cAuf, const std::string& date, int copies, QWidget* dialog,
                std::vector<rt::Value> more) {
  std::vector<rt::Value> arguments = {rt::Value(std::string(cAuf)),
                                      rt::Value(shell::settingText(shell::var::cDrucker)),
                                      rt::Value(date),
                                      rt::Value("J"),
                                      rt::Value(copies),
                                      rt::Value(false),
                                      dialogs::windowValue(dialog)};
  for (rt::Value& value : more) arguments.push_back(std::move(value));
  shell::callChosen(routine, arguments, dialog);
}

namespace {

PresParams editorColours(const EditorLayout& layout) {
  PresParams colours;
  if (layout.textColour) colours.push_back({PresParam::Foreground, Colour::index(*layout.textColour)});
  colours.push_back({PresParam::Background, Colour::index(layout.background)});
  return colours;
}

}  // namespace

// The order of the steps counts: the total fields exist before showTotals fills them, the print
// button before Alt+D is bound to it, and the panels have all their columns before they are
// displayed. Editing starts last.
EditorDialog::EditorDialog(QWidget* owner, const ScratchTable& scratch, const EditorLayout& layout)
    : AKDialog(owner, {10, Scale::widthAndHeight().y(30)},
               {Scale::widthAndHeight().x(770), Scale::widthAndHeight().y(500)}, editorColours(layout)),
      shared_(rt::memvars()),
      area_(scratch.areaNumber()),
      helpFile_(layout.helpFile),
      leaveQuestion_(layout.leaveQuestion.empty() ? std::string("Änderungen speichern?"_cp850) : layout.leaveQuestion),
      leaveTitle_(layout.leaveTitle) {
  const Scale scale = Scale::widthAndHeight();
  setTitle(layout.title);
  setMaximizeButton(false);
  setFixedBorder(true);
  shared_.declare("oCB", dialogs::windowValue(this));

  const int rowY = scale.y(kRowY);
  const int rowHeight = scale.y(kRowHeight);
  for (const TotalField& total : layout.totals) {
    showWhole(*new Label(this, {scale.x(total.captionX), rowY}, {scale.x(total.captionWidth), rowHeight}, total.caption,
                         Qt::AlignRight | Qt::AlignVCenter));
    // The dialog, as Qt parent, owns the fields; totals_ only points to them. It grows in step
    // with totalTexts_, because showTotals uses one index for both.
    auto* field =
        new EntryField(this, {scale.x(total.fieldX), rowY}, {scale.x(total.fieldWidth), rowHeight}, layout.totalLength);
    field->setTabStop(true);
    setBackground(*field, Colour::index(Colour::kEntryFieldBackground));
    if (total.rightAligned) field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (layout.totalsHighlighted) dialogs::highlightOnFocus(*field);
    totals_.push_back(field);
    totalTexts_.push_back(total.text);
  }
  showTotals();
  if (layout.print) {
    print_ = new PushButton(this, {scale.x(layout.printX), rowY}, {scale.x(50), rowHeight}, "~Druck");
    print_->setObjectName(QStringLiteral("print"));
    // The layout's function is copied into the action, since the layout itself need not outlive
    // the constructor. Whatever that function refers to must outlive the dialog, though. Inside
    // the lambda the name hides the free function printLines.
    print_->setAction([this, printLines = layout.print] {
      // The print reads the lines as they stand; the dialog stays on its line.
      rt::db::WorkArea& lines = rt::db::area(area_);
      const rt::db::RecNo line = lines.recNo();
      printLines();
      lines.goTo(line);
      print_->setFocus();
    });
  }

  // The scratch table stays selected for the rest of the constructor, while the panels are set up
  // and editing begins.
  rt::db::SelectScope selected(area_);
  browse_ = new BrowsePanel(this, area_, PanelPlace::docked(PanelPlace::Edge::Top, 100, 60), fontName());
  browse_->setObjectName(QStringLiteral("browse"));
  for (const PanelColumn& column : layout.columns) browse_->fieldDef(column);
  edit_ = new EditPanel(this, area_, PanelPlace::docked(PanelPlace::Edge::Bottom, 100, 30), fontName(), layout.handlers,
                        layout.search);
  edit_->setObjectName(QStringLiteral("edit"));
  edit_->storeByChangeHandler(std::string("Zeile nicht übernommen: kein gültiger Artikel."_cp850));
  edit_->offerInsertAndDelete();
  for (const PanelColumn& field : layout.fields) edit_->fieldDef(field);
  browse_->display();
  edit_->display();

  setEventHandler([this](const Event& event) {
    if (event.code == Event::kUser) refresh();
  });
  bindKey(kEsc, [this](const Event&) { askToLeave(); });
  bindKey(fKey(10), [this](const Event&) { saveAndClose(); });
  bindKey(fKey(1), [this](const Event&) { help(); });
  if (layout.insertsByRewrite) bindKey(alt('E'), [this](const Event&) { closeToInsert(); });
  // Posted instead of called, so that the print starts after the key has been dealt with and takes
  // the same way as a click on the button.
  if (print_ != nullptr) bindKey(alt('D'), [this](const Event&) { postActivation(print_); });
  edit_->edit();
}

// A total without a text function shows as empty.
void EditorDialog::showTotals() {
  for (std::size_t i = 0; i < totals_.size(); ++i) totals_[i]->setData(totalTexts_[i] ? totalTexts_[i]() : "");
}

// No answer means Cancel, and the dialog stays open. closing_ starts out as Save, so the
// discarding answer has to be recorded before the close is posted.
void EditorDialog::askToLeave() {
  const std::optional<Leaving> answer = askOnLeaving(*edit_, leaveQuestion_, leaveTitle_);
  if (!answer) return;
  closing_ = *answer == Leaving::Keep ? Closing::Save : Closing::Discard;
  postClose();
}

// An entry the panel refuses ends the action here, before closing_ is touched.
void EditorDialog::saveAndClose() {
  if (!edit_->takeEdit()) return;
  setFocus();
  closing_ = Closing::Save;
  postClose();
}

// Only notes the wish. runEditor inserts the line after this dialog is gone, in front of the
// record the scratch table then stands on.
void EditorDialog::closeToInsert() {
  closing_ = Closing::Insert;
  postClose();
}

// The order of the two conditions matters: save() runs only when the event came from an entry
// field, and edit() follows unless that save was refused.
void EditorDialog::saveOrEdit(const Event& event) {
  // After a refusal the focus stays in the field that was refused.
  if (qobject_cast<EntryField*>(event.target) == nullptr || edit_->save()) edit_->edit();
}

void EditorDialog::help() {
  const Scale scale = Scale::widthAndHeight();
  dialogs::F1(tables::dataDirectory() + helpFile_, "Bedienungshinweise", this, scale.x(680), scale.y(460));
}

void EditorDialog::changeLine(const std::function<void(rt::Array&)>& change) { edit_->save(change); }

void EditorDialog::lookUpOnEnter(const std::function<void(rt::Array&)>& change) {
  bindKey(kEnter, [this, change](const Event& event) {
    // Return in another field leaves here before dropKey(), so it keeps its usual effect there.
    if (event.target == nullptr || rt::upper(edit_->fieldName(*event.target)) != "ZUGR_Z_ST") return;
    // The focus stays in the article field for the next number.
    dropKey();
    auto* field = static_cast<EntryField*>(event.target);
    const std::string typed = rt::trim(field->editBuffer());
    rt::db::WorkArea& lines = rt::db::area(area_);
    // Past the end there is no stored article, and val("") is 0, so the typed number stays on this
    // line. With "1000" stored, typing "1500" moves on to a free line, while typing "1000" again
    // stores in place.
    const std::string stored = lines.eof() ? std::string() : rt::trim(lines.get("zugr_z_st").text());
    // A line that holds an article keeps it: another number goes, with what
    // else was typed over the line, to the next free line. Changing the
    // line's article is F7's (its save).
    if (!typed.empty() && typed != stored && val(stored) > 0) {
      // The texts are copied before cancel() resets the fields. Only those that differ from the
      // stored line are kept, so its untouched values do not travel to the new line.
      std::vector<std::pair<EntryField*, std::string>> typedOver;
      for (EntryField* entry : edit_->entryFields()) {
        const std::string name = edit_->fieldName(*entry);
        if (!name.empty() && entry->editBuffer() != displayText(lines.get(name)))
          typedOver.emplace_back(entry, entry->editBuffer());
      }
      edit_->cancel();
      // goToTargetLine names no area and works on the selected one. The second cancel() then loads
      // the line it found into the panel, and only after that can the typed texts be put back over
      // it.
      rt::db::select(area_);
      goToTargetLine(false);
      edit_->cancel();
      for (const auto& [entry, text] : typedOver) entry->setData(text);
    }
    changeLine(change);
    // Marked, so that the next number typed replaces it.
    field->selectAll();
  });
}

// `cArt` is captured by reference and must outlive the dialog; the search that `pick` runs reads
// the article just put there. The scratch table is selected again because stepping works on the
// series.
void EditorDialog::stepSeriesOnF5F6(std::string& cArt, const std::function<void()>& pick) {
  for (int direction : {-1, 1}) {
    bindKey(fKey(direction < 0 ? 5 : 6), [this, &cArt, pick, direction](const Event&) {
      cArt = stepSeries(direction);
      rt::db::select(area_);
      pick();
    });
  }
}

// Walked from the end back to the beginning, as the panels expect after a change behind their back.
void EditorDialog::refresh() {
  // The record is remembered first, since the walk ends at the beginning of the table. cancel()
  // drops what was typed in the edit panel and shows the stored line.
  rt::db::WorkArea& lines = rt::db::area(area_);
  const rt::db::RecNo record = lines.recNo();
  for (lines.goBottom(); !lines.bof(); lines.skip(-1)) {
  }
  lines.goTo(record);
  browse_->refresh();
  edit_->cancel();
}

// Returns only Save or Discard; Insert is used up by the loop.
Closing runEditor(const ScratchTable& scratch, const std::function<std::unique_ptr<EditorDialog>()>& build,
                  bool& modified) {
  rt::db::select(scratch.areaNumber());
  for (;;) {
    Closing closing;
    {
      // The inner block destroys the dialog, with its panels, before the table changes beneath it.
      // Only the Closing is carried out of the block.
      std::unique_ptr<EditorDialog> dialog = build();
      dialog->run();
      closing = dialog->closing();
    }
    rt::db::select(scratch.areaNumber());
    if (closing != Closing::Insert) return closing;
    R3SatzEinfg(scratch.area().recNo());
    modified = true;
  }
}

}  // namespace invoices
