/*
 * Weighs the times of key presses against each other and keeps the process's one hold. Each
 * LastWarning swaps its time and confirming keys into that hold and puts the former ones back when
 * it ends, so nested warnings have to end in reverse order.
 */
#include "rt/console/answer_hold.h"

#include <utility>

namespace rt::console {

// From 4294967000 to 200 the gap is -4294966800, which becomes 496 once the wrap is added. A small
// negative gap stays as it is and means an earlier press.
AnswerHold::Milliseconds AnswerHold::elapsed(Milliseconds from, Milliseconds to) {
  constexpr Milliseconds kWrap = Milliseconds{1} << 32;
  const Milliseconds gap = to - from;
  return gap < -kWrap / 2 ? gap + kWrap : gap;
}

bool AnswerHold::typedOn(Milliseconds pressedAt) {
  const bool before = cameAt_ && elapsed(*cameAt_, pressedAt) <= 0;
  const bool withThem = typing_ && typing_->last && elapsed(*typing_->last, pressedAt) < kPause;
  if (!before && !withThem) {
    typing_.reset();
    return false;
  }
  // The pause counts from the latest key dropped, not the first: presses at 0, 300 and 600 are all
  // one typing.
  if (typing_) keepLater(typing_->last, pressedAt);
  // Pressed after an answer, it ends the answer's hold all the same.
  pressed(pressedAt);
  places_.wentNowhere(pressedAt);
  return true;
}

AnswerHold& answerHold() {
  static AnswerHold hold;
  return hold;
}

LastWarning::LastWarning(AnswerHold::Milliseconds shownAt, std::string confirming)
    : before_(std::exchange(answerHold().warnedAt_, shownAt)),
      confirmingBefore_(std::exchange(answerHold().confirming_, std::move(confirming))) {}

LastWarning::~LastWarning() {
  answerHold().warnedAt_ = before_;
  answerHold().confirming_ = std::move(confirmingBefore_);
}

}  // namespace rt::console
