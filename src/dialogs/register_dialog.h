#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/ak_dialog.h"
#include "dialogs/value_names.h"
#include "rt/core/memvars.h"
#include "rt/gui/data_link.h"
#include "rt/gui/panel_column.h"
#include "rt/gui/panel_handlers.h"

namespace rt::gui {
class BrowsePanel;
class EditPanel;
class EntryField;
class PushButton;
}  // namespace rt::gui

namespace dialogs {

class RegisterDialog;

// A static text of the control row; x and width in the 800 x 600 layout.
struct RegisterLabel {
  std::string caption;
  int x = 0;
  int width = 0;
};

// A push button, in the control row unless given a y of its own; x, y and
// width in the 800 x 600 layout.
struct RegisterButton {
  std::string caption;
  int x = 0;
  std::function<void(RegisterDialog&)> action;
  int y = 220;
  int width = 40;
};

// Everything that differs between the registers.
struct Register {
  // The table's work area; the panels work on it.
  int area = 0;
  std::string title;
  // Palette index behind the drawing area.
  int colour = 0;
  // Without it no key field and "~Such", and the edit panel has the focus first.
  bool keyRow = true;
  // Right-aligned in front of the key field, with its mnemonic tilde.
  RegisterLabel keyCaption;
  int keyX = 0;
  // Characters the key field accepts.
  int keyLength = 6;
  // The named value behind the key field; it gets the field's text whenever
  // the text is taken (the search, the close).
  std::string keyVariable;
  // Instead: how the key field reads and writes its value.
  std::optional<rt::gui::DataLink> keyLink;
  std::string keyPrefill;
  // The key (Alt+letter) that puts the focus into the key field.
  int focusKey = 0;
  // Highlight colours while the key field has the focus.
  bool highlightKey = false;
  // The search routine gets the key in upper case.
  bool upperCaseKey = false;
  int searchX = 600;
  // What "~Such" does; none: the edit panel's search, then the focus back to the key field.
  std::function<void(RegisterDialog&)> search;
  std::vector<RegisterButton> buttons;
  std::vector<RegisterLabel> labels;
  std::vector<rt::gui::PanelColumn> columns;
  std::vector<rt::gui::PanelColumn> fields;
  // Called with the trimmed key text and the dialog, to position the table;
  // none: the edit panel has no search.
  std::string searchRoutine;
  // Delete, insert and change handler names.
  rt::gui::PanelHandlers handlers;
  // A new record is added only once it is stored (EditPanel::addOnStore),
  // and completed by the change handler with `changeAfterAdding`.
  bool addOnStore = false;
  bool changeAfterAdding = false;
  // For a key that names one record: the look once more at a record just
  // added (EditPanel::claimAdded).
  std::function<std::optional<std::string>()> claimAdded;
  // The change handler alone stores a change (EditPanel::storeByChangeHandler);
  // when it writes nothing the user reads this.
  std::optional<std::string> notTaken;
  // Percent of the drawing area's height.
  int browseShare = 45;
  int editShare = 45;
  // Help text file in the data directory, shown on F1.
  std::string helpFile;
  // The named value that holds the browse panel while the register runs.
  std::string browseVariable{var::appObject};
};

// The register dialog: a browse panel over the upper 45 % of the drawing area,
// an edit panel over the lower 45 %, and between them the control row with the
// key field, "~Such" and the register's own buttons, laid out for 800 x 600
// and scaled by width / 800 and height / 600. While it exists, oCB holds it,
// oEdit its edit panel, and the browse variable its browse panel.
//
// Its loop knows the focus key, a click into the key field, the edit panel's save button, F1 (help text) and
// the refresh event. The standard registers add the rest of their keys with
// bindStandardKeys(); a register with rows of its own binds its keys instead
// and wraps eventHandler() for its clicks.
class RegisterDialog : public AKDialog {
  Q_OBJECT

 public:
  // The register's work area is selected.
  RegisterDialog(QWidget* owner, const Register& spec);

  // Alt+S, Esc, F10 and F2 to F9.
  void bindStandardKeys();

  // Only with a key row.
  rt::gui::EntryField& keyField() const { return *keyField_; }
  rt::gui::PushButton& searchButton() const { return *searchButton_; }
  // nullptr when the row has no button with the caption.
  rt::gui::PushButton* button(std::string_view caption) const;
  rt::gui::BrowsePanel& browse() const { return *browse_; }
  rt::gui::EditPanel& edit() const { return *edit_; }

  // Whether a part is one of the edit panel's entry fields.
  bool isEditField(const QWidget* part) const;
  // Both panels show the table afresh, at the record the area stands on.
  void refresh();
  // The key field's text goes to the key variable; returns it ("" without a key row).
  std::string takeKey();

 private:
  rt::Memvars::PrivateScope shared_;
  int area_;
  std::string helpFile_;
  rt::gui::EntryField* keyField_ = nullptr;
  rt::gui::PushButton* searchButton_ = nullptr;
  std::vector<rt::gui::PushButton*> buttons_;
  rt::gui::BrowsePanel* browse_ = nullptr;
  rt::gui::EditPanel* edit_ = nullptr;
};

// A register procedure: selects the register's work area, runs the dialog
// with the standard keys over `owner`, then leaves the table on its first
// record, committed and open, selects the area selected before and returns true.
bool runRegister(QWidget* owner, const Register& spec);

}  // namespace dialogs
