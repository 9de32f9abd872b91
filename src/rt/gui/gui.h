#pragma once

// The windowed dialog parts on Qt: dialog windows with their own loops, static
// texts, group boxes, entry fields, buttons, lists, choice buttons, pictures,
// popup menus, message boxes, the font dialog, the clipboard and the tone;
// geometry from the system's lower-left layouts, colours, fonts and key codes.
#include "rt/gui/choice_buttons.h"
#include "rt/gui/clipboard.h"
#include "rt/gui/colours.h"
#include "rt/gui/data_link.h"
#include "rt/gui/dialog.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/events.h"
#include "rt/gui/focus_handlers.h"
#include "rt/gui/font_dialog.h"
#include "rt/gui/fonts.h"
#include "rt/gui/geometry.h"
#include "rt/gui/group_box.h"
#include "rt/gui/keys.h"
#include "rt/gui/label.h"
#include "rt/gui/list_box.h"
#include "rt/gui/message_box.h"
#include "rt/gui/message_window.h"
#include "rt/gui/mnemonic.h"
#include "rt/gui/multi_line_field.h"
#include "rt/gui/part.h"
#include "rt/gui/picture.h"
#include "rt/gui/popup_menu.h"
#include "rt/gui/presentation.h"
#include "rt/gui/push_button.h"
#include "rt/gui/text.h"
#include "rt/gui/text_part.h"
#include "rt/gui/tone.h"
