#pragma once

#include <QPointer>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/ak_dialog.h"
#include "rt/core/memvars.h"
#include "rt/core/value.h"
#include "rt/gui/events.h"

namespace rt::gui {
class BrowsePanel;
class EditPanel;
class EntryField;
class PushButton;
}  // namespace rt::gui

namespace insurance {

class BatchDialog;

// What the payment batch shares with its line routines while it runs.
struct BatchRun {
  QWidget* owner = nullptr;
  QPointer<BatchDialog> dialog;
  // The search text of the three search fields.
  std::string cKEY;
};

// The batch that runs; an Internal error naming `routine` outside one.
BatchRun& batchRun(std::string_view routine);

// The search copy's table (a drive path without extension), named for this
// process.
const std::string& searchCopy();

// The search copy of recent insurance lines in the fixed local place, the
// insurer's second name line replaced by the deceased's name, with its three
// search orders, open for this workstation alone in its work area.
void buildSearchCopy();
// Why the search copy has no line of the case the clerk looked for by its
// key `cKEY`, as the clerk is told: the copy holds the newest insurance lines
// only, the case has none, or there is no such case.
std::string notInSearchCopy(std::string_view cKEY);

// The batch dialog over the batch lines: the search row, a browse panel of
// the lines and an edit panel of the current line whose change handler alone
// stores it.
class BatchDialog : public dialogs::AKDialog {
  Q_OBJECT

 public:
  explicit BatchDialog(BatchRun& run);

  rt::gui::EditPanel& edit() const { return *edit_; }
  rt::gui::BrowsePanel& browse() const { return *browse_; }
  // The order-number field's text as a case number typed at a prompt is sought.
  std::string orderNumberKey() const;
  // Whether the user keeps the batch for posting.
  bool keeps() const { return keeps_; }
  // Both panels show the batch lines afresh at the line they stand on.
  void refresh();

 private:
  rt::gui::EntryField* searchField(int x, const char* name);
  rt::gui::PushButton* searchButton(int x, std::string_view caption, rt::gui::EntryField* field, int order);
  void bindKeys();
  void askToLeave();

  BatchRun& run_;
  rt::Memvars::PrivateScope shared_;
  rt::gui::EntryField* name_ = nullptr;
  rt::gui::EntryField* code_ = nullptr;
  rt::gui::EntryField* number_ = nullptr;
  rt::gui::PushButton* byName_ = nullptr;
  rt::gui::PushButton* byCode_ = nullptr;
  rt::gui::PushButton* byNumber_ = nullptr;
  rt::gui::BrowsePanel* browse_ = nullptr;
  rt::gui::EditPanel* edit_ = nullptr;
  bool keeps_ = true;
};

// The line picker: the search copy in order `nKEY` (1 case number, 2
// insurer code, 3 deceased's name) from `cKEY` on; the line chosen gives the
// current batch line its case, code, slot and insurer name, unless Esc. A
// case number the copy lacks opens no list: the clerk is told why and stays
// where they were. Taken past the copy's last line, the picker takes nothing
// and says so, so that no filled batch line loses its case.
void StapVersSuch(std::string_view cKEY, QWidget* owner, int nKEY);
// The change handler: the batch line's case number (from the order-number
// field when it has none), date paid and amount in both currencies.
void StapVAend(const rt::Array& aRechPos);
// The delete handler: 0 lets the line go, 1 keeps it.
int StapVEntf(const rt::Array& aRechPos);

// Adds every filled batch line to its insurance line, each change recorded
// as a triple in tvv, as one whole store. What is to be said at its end: the
// lines posted and those whose insurance line is not found; none when the
// store was taken back, which the clerk has been told.
[[nodiscard]] std::optional<std::string> postBatch(QWidget* owner);

}  // namespace insurance
