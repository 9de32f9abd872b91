#pragma once

#include <string_view>
#include <vector>

#include "rt/core/value.h"

class QWidget;

namespace dialogs {

// RunDosWin: runs a registered text-mode routine in a modal console window of
// 80 x 25 over the desktop while a dialog is open. Its console output and key
// reads go to that window; asking the window to close types PgDn, which ends
// an entry screen. A name no routine is registered under is an Unknown error.
void RunDosWin(QWidget* owner, std::string_view procedure, std::string_view title,
               std::vector<rt::Value> arguments = {});

}  // namespace dialogs
