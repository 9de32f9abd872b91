#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/ak_dialog.h"
#include "rt/core/memvars.h"
#include "rt/gui/events.h"
#include "rt/gui/panel_column.h"
#include "rt/gui/panel_handlers.h"

namespace rt::gui {
class BrowsePanel;
class EditPanel;
class EntryField;
class Label;
class PushButton;
}  // namespace rt::gui

namespace invoices {

class ScratchTable;

// A field of the totals row with its caption right-aligned in front of it;
// x and widths in the 800 x 600 layout.
struct TotalField {
  std::string caption;
  int captionX = 0;
  int captionWidth = 60;
  int fieldX = 0;
  int fieldWidth = 80;
  // What the field shows; it is never read back.
  std::function<std::string()> text;
  bool rightAligned = false;
};

// What the editors on this frame have of their own.
struct EditorLayout {
  std::string title;
  // Nothing: the dialog's own.
  std::optional<int> textColour = 1;
  int background = 7;
  std::vector<TotalField> totals;
  int totalLength = 6;
  bool totalsHighlighted = true;
  int printX = 650;
  // Without it the dialog has no print button (nor Alt+D). It asks what it
  // asks and offers a failing printer again itself.
  std::function<void()> print;
  // Alt+E closes the dialog so that a blank line goes in front of the current one.
  bool insertsByRewrite = true;
  std::vector<rt::gui::PanelColumn> columns;
  std::vector<rt::gui::PanelColumn> fields;
  rt::gui::PanelHandlers handlers;
  // The edit panel's search action.
  std::function<void()> search;
  // Help text file in the data directory, shown on F1.
  std::string helpFile;
  // The question whether to save on leaving, and its title.
  std::string leaveQuestion;
  std::string leaveTitle;
};

// A column of a browse panel or a field of an edit panel; `width` in characters, -1 the field's.
rt::gui::PanelColumn fieldColumn(const char* field, const char* heading, int width = -1);
// A column whose field the edit panel shows but takes no typing into.
rt::gui::PanelColumn readOnlyColumn(const char* field, const char* heading);
// A money column: its field is the one the named value `variable` names
// (b_g, v_p_s), its heading `label` + "/" + the leading currency's label.
rt::gui::PanelColumn moneyColumn(std::string_view variable, const char* label);

// "Rechnung zu Auftrag   4711 / Meyer, Anna / Schulz, Eva": `what`, the case
// number and the names of the deceased and of the contact person of the case
// current in work area 1.
std::string editorTitle(std::string_view what, std::string_view cAuf);
// A total as the handlers show it, Str(sum,8,2).
std::string totalText(double sum);

// Calls the invoice or statement print `routine` by name for case `cAuf` over
// the editor's dialog: the printer of the settings, the date, closing texts,
// the copies offered, and `more` after the dialog.
void printLines(std::string_view routine, std::string_view cAuf, const std::string& date, int copies, QWidget* dialog,
                std::vector<rt::Value> more = {});

// The edit panel's fields for `columns`: each takes its field's whole width,
// which typing needs (a six-digit article, "1.234,50"); with `prompt`, the
// article number shows what to type.
std::vector<rt::gui::PanelColumn> typingFields(std::vector<rt::gui::PanelColumn> columns, bool prompt = true);

// A right-aligned caption whose text is wider than its place grows to the
// left, as far as the window allows, so that it stays whole.
void showWhole(rt::gui::Label& caption);

// How a dialog of the editor ended.
enum class Closing { Save, Discard, Insert };

// The editor's dialog over its scratch table: a browse panel over the upper
// 60 % of the drawing area, an edit panel over the lower 30 % whose change
// handler alone stores a line (saying so when it took none), and between them the totals row and the print
// button, laid out for 800 x 600 and scaled by width / 800 and height / 600.
// While it exists, oCB holds it as the owner of the handlers' questions. Its
// loop answers the refresh event (posted after a deletion) and the edit
// panel's save button; Esc asks whether to save, F10 saves and closes, F1
// helps, Alt+E and Alt+D insert and print where the editor does so; each
// editor binds its other keys to the actions below.
class EditorDialog : public dialogs::AKDialog {
  Q_OBJECT

 public:
  EditorDialog(QWidget* owner, const ScratchTable& scratch, const EditorLayout& layout);

  rt::gui::BrowsePanel& browse() const { return *browse_; }
  rt::gui::EditPanel& edit() const { return *edit_; }
  // Only in an editor that prints.
  rt::gui::PushButton& printButton() const { return *print_; }
  const std::vector<rt::gui::EntryField*>& totalFields() const { return totals_; }
  // Every total field shows its value as it stands.
  void showTotals();
  Closing closing() const { return closing_; }

  // The key actions.
  // Asks whether to save; Yes and No close, Cancel goes on editing.
  void askToLeave();
  // Stores what was typed into the edit panel, then closes; a refused entry
  // keeps the dialog open with the message.
  void saveAndClose();
  // Closes so that a blank line goes in front of the current one.
  void closeToInsert();
  // Stores what was typed when the focus is in an entry field; then, or
  // when it is elsewhere, editing goes on in the edit panel.
  void saveOrEdit(const rt::gui::Event& event);
  void help();
  // The edit panel stores what was typed through `change`, the editor's own
  // call of its change handler.
  void changeLine(const std::function<void(rt::Array&)>& change);
  // Return in the edit panel's article-number field stores the line through
  // `change`; a number typed over a line that holds another article goes to
  // the next free line instead, so that no filled line is overwritten.
  void lookUpOnEnter(const std::function<void(rt::Array&)>& change);
  // F5 and F6 step back and forth through the invoice item series, put its
  // article into `cArt`, and `pick` with the scratch table selected.
  void stepSeriesOnF5F6(std::string& cArt, const std::function<void()>& pick);
  // Both panels show the table afresh at the line it stands on.
  void refresh();

 private:
  rt::Memvars::PrivateScope shared_;
  int area_;
  std::string helpFile_;
  std::string leaveQuestion_;
  std::string leaveTitle_;
  std::vector<rt::gui::EntryField*> totals_;
  std::vector<std::function<std::string()>> totalTexts_;
  rt::gui::PushButton* print_ = nullptr;
  rt::gui::BrowsePanel* browse_ = nullptr;
  rt::gui::EditPanel* edit_ = nullptr;
  Closing closing_ = Closing::Save;
};

// Runs the editor's dialogs until one closes for good: after Alt+E the
// scratch table gets its blank line in front of the line it stood on, and
// `made` is set, then a new dialog is built. The scratch table's area is
// selected afterwards.
Closing runEditor(const ScratchTable& scratch, const std::function<std::unique_ptr<EditorDialog>()>& build,
                  bool& modified);

}  // namespace invoices
