#pragma once

// Program start-up, settings and menu shell: the main procedure, the settings
// loader and screen, the code-word lock, the box menus and the sub-menus, the
// default error box and the error handler of the windowed forms, the firm's
// address, and the rule that keeps the two currencies of an amount in step.
#include "shell/box_menu.h"
#include "shell/code_word.h"
#include "shell/default_error_box.h"
#include "shell/error_handler.h"
#include "shell/firm.h"
#include "shell/menus.h"
#include "shell/money_pair.h"
#include "shell/routine_calls.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/workstations.h"

namespace shell {

// Makes the shell's routines callable by their system names: MAIN and the
// routines that other subsystems, menus and stored texts call.
void registerRoutines();

}  // namespace shell
