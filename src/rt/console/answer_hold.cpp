#include "rt/console/answer_hold.h"

#include <utility>

namespace rt::console {

AnswerHold& answerHold() {
  static AnswerHold hold;
  return hold;
}

LastWarning::LastWarning(AnswerHold::Milliseconds shownAt) : before_(std::exchange(answerHold().warnedAt_, shownAt)) {}

LastWarning::~LastWarning() { answerHold().warnedAt_ = before_; }

}  // namespace rt::console
