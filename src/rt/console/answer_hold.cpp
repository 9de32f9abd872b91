#include "rt/console/answer_hold.h"

namespace rt::console {

AnswerHold& answerHold() {
  static AnswerHold hold;
  return hold;
}

}  // namespace rt::console
