#pragma once

#include <QtCore/qnamespace.h>
#include <optional>
#include <vector>

class QWidget;

namespace rt::gui {

// How a clerk moves through a dialog by keys alone: Enter and Down to the
// next entry field in reading order, Up to the one before, Tab and Shift+Tab
// through every field and then the buttons. Reading order goes column by
// column, left first, where group boxes stand in columns; within a column
// group by group (a group box, the parts standing on it and those heading it
// from right above), top to bottom, left to right. A part that refuses entry
// (disabled, hidden, read-only, taking no focus) is passed over. The radio
// buttons of one parent are one stop, entered at the ticked answer; the arrow
// keys move within them.
enum class FocusStep { NextField, PreviousField, Next, Previous };

// The step a key stands for where the focus is: Enter, Down and Up only in a
// single-line entry field, Tab and Shift+Tab anywhere but in a multi-line
// field that types tabs or in a part that moves by itself.
std::optional<FocusStep> focusStepOf(int code, const QWidget* focus);

// A part that moves the focus by keys of its own (an entry field with its
// own controller) keeps those keys.
void setMovesByItself(QWidget& part);

// A part the steps pass over: it is reached by the mouse or by the keys of
// its own kind, such as an answer by the arrow keys within its group.
void keepOutOfSteps(QWidget& part);

// The parts a step walks, in its order: the entry parts (fields, lists, check
// and radio buttons, panels' tables), then, with `buttons`, the push buttons.
std::vector<QWidget*> focusOrder(const QWidget& window, bool buttons);

// Puts the input focus into a part as Enter and Tab do: an entry field's text
// is marked whole, so that what the clerk types replaces it. Every place the
// program puts the focus for typing goes through here.
void enterPart(QWidget& part, Qt::FocusReason reason = Qt::OtherFocusReason);

// Moves the input focus from `from` one step, round the ends, and marks the
// text of an entry field it lands in; false when no other part takes it.
bool moveFocus(QWidget& window, QWidget* from, FocusStep step);

}  // namespace rt::gui
