#pragma once

#include <optional>

#include "rt/console/answer_hold.h"

class QDialog;
class QKeyEvent;

namespace rt::gui {

// What a box asks: a question the clerk asked for, one that came on its own,
// which the typing under way when it came does not answer
// (console::AnswerHold::cameOnItsOwn), or a last warning before a step that
// cannot be undone, which takes no confirming key pressed less than a second
// after it came.
enum class Asking { Question, OnItsOwn, LastWarning };

// A question box's modal loop (faults shielded as execShielded does) in which
// the letter a button's caption marks ("&Ja", also with Alt) presses that
// button at once, and the Enter typed with it goes with the answer: it reaches
// neither the box, the window behind, nor the next question. No repeat of a
// held key answers the box; a box opened or answered takes the keyboard
// elsewhere, so keys held down repeat into nothing until released. A last
// warning takes a confirming key only a second after it stands; Esc and a
// calling-off button act at once.
int askShielded(QDialog& box, Asking asking = Asking::Question);

// When the clerk pressed the key, on the clock of the process's answer hold.
console::AnswerHold::Milliseconds pressedAt(const QKeyEvent& event);

// The press a key event belongs to: its own, or for a repeat of a key held
// down (the platform's auto-repeat: marked so, or pressed at the very time
// the key's release came) the press it repeats.
struct KeyPress {
  console::AnswerHold::Milliseconds at = 0;
  bool repeat = false;
};
KeyPress pressOf(const QKeyEvent& event);

// The clerk's key came up. A release that a window drops unread counts too,
// so that the platform's repeat after it is still told as a repeat.
void keyReleased(const QKeyEvent& event);

// The key being delivered answers a question by itself: the Enter typed with
// it goes with it, and so do its repeats. False for a repeat, which answers
// nothing; a key the program put in answers without a hold.
[[nodiscard]] bool answerByKey();

// A window opened or ended: the keys held down repeat into nothing until
// they are released.
void keyboardMoved();

// Now, on the clock of the keys' press times; nothing before the first key.
std::optional<console::AnswerHold::Milliseconds> keyClockNow();

// Puts the answer keys ahead of event filters installed since, such as a
// dialog's key table, which would otherwise see an answer's Enter first.
void keepAnswersFirst();

}  // namespace rt::gui
