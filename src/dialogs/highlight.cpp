/*
 * Recolours an entry field as the keyboard enters and leaves it, and records the focused part in a
 * shared memory variable on entry.
 */
#include "dialogs/highlight.h"

#include <QApplication>

#include "dialogs/value_names.h"
#include "dialogs/window_value.h"
#include "rt/core/memvars.h"
#include "rt/gui/colours.h"
#include "rt/gui/focus_handlers.h"

namespace dialogs {

namespace {

constexpr int kPaletteBackground = 0;
constexpr int kBlue = 1;
constexpr int kPink = 3;

}  // namespace

void HiliteSle(QWidget& field) {
  rt::gui::setForeground(field, rt::gui::Colour::index(kPaletteBackground));
  rt::gui::setBackground(field, rt::gui::Colour::index(kPink));
  // The value comes from the application's focus widget, not from `field`, so a call made outside
  // a focus change stores whichever part holds the keyboard.
  rt::memvars().set(var::oFocSle, windowValue(QApplication::focusWidget()));
}

void DeHiliteSle(QWidget& field) {
  rt::gui::setForeground(field, rt::gui::Colour::index(kBlue));
  rt::gui::setBackground(field, rt::gui::Colour::index(kPaletteBackground));
}

void highlightOnFocus(QWidget& field) {
  rt::gui::setFocusGainHandler(field, HiliteSle);
  rt::gui::setFocusLossHandler(field, DeHiliteSle);
}

}  // namespace dialogs
