/*
 * Runs a routine inside a console window; its name is looked up once the window runs the callback.
 */
#include "dialogs/dos_window.h"

#include "rt/expr/registry.h"
#include "rt/gui/console_window.h"
#include "rt/gui/text.h"

namespace dialogs {

void RunDosWin(QWidget* owner, std::string_view procedure, std::string_view title, std::vector<rt::Value> arguments) {
  rt::gui::runInConsoleWindow(owner, rt::gui::toQt(title), [&] { rt::expr::routines().call(procedure, arguments); });
}

}  // namespace dialogs
