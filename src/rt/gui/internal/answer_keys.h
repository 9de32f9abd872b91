#pragma once

#include "rt/console/answer_hold.h"

class QDialog;
class QKeyEvent;

namespace rt::gui {

// A question box's modal loop (faults shielded as execShielded does) in which
// the letter a button's caption marks ("&Ja", also with Alt) presses that
// button at once, and the Enter typed with it goes with the answer: it reaches
// neither the box, the window behind, nor the next question.
int askShielded(QDialog& box);

// When the clerk pressed the key, on the clock of the process's answer hold.
console::AnswerHold::Milliseconds pressedAt(const QKeyEvent& event);

// The press a key event belongs to: its own, or for a repeat of a key held
// down (the platform's auto-repeat, or the same key pressed again with no
// release between) the press it repeats.
struct KeyPress {
  console::AnswerHold::Milliseconds at = 0;
  bool repeat = false;
};
KeyPress pressOf(const QKeyEvent& event);

// The key being delivered answers a question by itself: the Enter typed with
// it goes with it, and so do its repeats. False for a repeat, which answers
// nothing; a key the program put in answers without a hold.
[[nodiscard]] bool answerByKey();

// Puts the answer keys ahead of event filters installed since, such as a
// dialog's key table, which would otherwise see an answer's Enter first.
void keepAnswersFirst();

}  // namespace rt::gui
