#pragma once

#include <string>

#include "dialogs/ak_dialog.h"
#include "rt/core/memvars.h"
#include "rt/gui/events.h"
#include "rt/gui/leave_question.h"

namespace rt::gui {
class BrowsePanel;
class EditPanel;
class EntryField;
class PushButton;
}  // namespace rt::gui

namespace insurance {

struct ClaimsRun;

// How the claims dialog ended.
using rt::gui::Leaving;

// The claims dialog over the scratch copy of a case's insurance lines: the
// control row with the search text, the insurer code, the paid total, the
// print buttons and the layout type, a browse panel of the lines and an edit
// panel of the current line whose change handler alone stores it. The
// layout type, the first character of cF09, puts the row between the panels
// (type 1) or the panels side by side under the row (any other type).
class ClaimsDialog : public dialogs::AKDialog {
  Q_OBJECT

 public:
  explicit ClaimsDialog(ClaimsRun& run);

  rt::gui::BrowsePanel& browse() const { return *browse_; }
  rt::gui::EditPanel& edit() const { return *edit_; }
  rt::gui::EntryField& totalField() const { return *total_; }
  Leaving leaving() const { return leaving_; }

  void showTotal();
  // Both panels show the scratch copy afresh at the line it stands on.
  void refresh();

 private:
  void buildControlRow(int layout);
  void buildPanels(int layout);
  void bindKeys();
  // An insurer code typed over in the edit panel takes the new address.
  void checkCode(const rt::gui::Event& event);
  void askToLeave();
  bool inEditField(const QWidget* part) const;

  ClaimsRun& run_;
  rt::Memvars::PrivateScope shared_;
  std::string cVerskz_;
  rt::gui::EntryField* search_ = nullptr;
  rt::gui::EntryField* code_ = nullptr;
  rt::gui::EntryField* total_ = nullptr;
  rt::gui::EntryField* type_ = nullptr;
  rt::gui::PushButton* find_ = nullptr;
  rt::gui::PushButton* printOne_ = nullptr;
  rt::gui::PushButton* printAll_ = nullptr;
  rt::gui::BrowsePanel* browse_ = nullptr;
  rt::gui::EditPanel* edit_ = nullptr;
  Leaving leaving_ = Leaving::Keep;
};

}  // namespace insurance
