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

// Puts the answer keys ahead of event filters installed since, such as a
// dialog's key table, which would otherwise see an answer's Enter first.
void keepAnswersFirst();

}  // namespace rt::gui
