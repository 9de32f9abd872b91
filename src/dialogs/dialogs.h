#pragma once

// The dialog toolkit: the dialog class with its font rule, the record lock of
// a dialog, the message window, entry-field highlighting, the console window
// for text-mode routines, the input box with the case pick list and the help
// texts, the form of several values, the register dialog, and the validating
// entry controls with their controller.
#include "dialogs/ak_dialog.h"
#include "dialogs/delete_question.h"
#include "dialogs/display_controls.h"
#include "dialogs/dos_window.h"
#include "dialogs/entry_controller.h"
#include "dialogs/highlight.h"
#include "dialogs/invisible_get.h"
#include "dialogs/link_text.h"
#include "dialogs/message_window.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/option_string.h"
#include "dialogs/record_lock.h"
#include "dialogs/register_dialog.h"
#include "dialogs/screen_center.h"
#include "dialogs/validating_field.h"
#include "dialogs/value_form.h"
#include "dialogs/value_names.h"
#include "dialogs/window_value.h"
