#include "rt/console/answer_hold.h"

#include <utility>

namespace rt::console {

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
