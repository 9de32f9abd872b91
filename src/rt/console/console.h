#pragma once

// The text console: the 25 x 80 screen with colours and boxes, the keyboard
// with function-key presets, entry fields and the read, light-bar menus,
// question boxes, pauses and the memo editor. No window in here: a terminal
// (the console window, or a key script in tests) shows it and feeds its keys.
#include "rt/console/alert.h"
#include "rt/console/answer_hold.h"
#include "rt/console/colour.h"
#include "rt/console/entry_field.h"
#include "rt/console/field_editor.h"
#include "rt/console/keyboard.h"
#include "rt/console/keys.h"
#include "rt/console/light_bar.h"
#include "rt/console/memo_editor.h"
#include "rt/console/options.h"
#include "rt/console/pause.h"
#include "rt/console/progress.h"
#include "rt/console/screen.h"
#include "rt/console/terminal.h"
#include "rt/console/text_console.h"
#include "rt/console/word_cut.h"
