#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/ak_dialog.h"
#include "rt/core/memvars.h"

namespace rt::gui {
class EditPanel;
class MultiLineField;
class PushButton;
}  // namespace rt::gui

namespace registers {

// The control overview of one case: the case's fields over the top, its
// account statement and its note below, and the dunning, print, statement of
// costs and end buttons. PgUp and PgDn page through the cases of work area 1.
class OrderControl : public dialogs::AKDialog {
  Q_OBJECT

 public:
  // `opened`: the case number as six characters, for the statement of costs.
  OrderControl(QWidget* owner, std::string_view opened);

  rt::gui::EditPanel& edit() const { return *edit_; }
  rt::gui::MultiLineField& statement() const { return *statement_; }
  rt::gui::MultiLineField& note() const { return *note_; }

 private:
  void page(int direction);
  void end();
  void statementOfCosts();

  rt::Memvars::PrivateScope shared_;
  std::string opened_;
  rt::gui::EditPanel* edit_ = nullptr;
  rt::gui::MultiLineField* statement_ = nullptr;
  rt::gui::MultiLineField* note_ = nullptr;
  rt::gui::PushButton* print_ = nullptr;
};

// Printed text lines: the text's own lines, each wrapped at blanks to at most
// `width` characters (a word longer than that is cut).
std::vector<std::string> wrappedLines(std::string_view text, std::size_t width);

}  // namespace registers
