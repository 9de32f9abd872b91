#pragma once

#include <string>
#include <string_view>

#include "questionnaire/questionnaire.h"

namespace rt::db {
class WorkArea;
}

namespace questionnaire {

// SONST1: "~", the seven answers one digit each (nG1a, nG1b, nG2 to nG6), the
// talk times in five places with two decimals, the talk date "dd.mm.yyyy".
// SONST2: the place text in 14 places, the reason text in 14. The fields are
// also typed raw in the text-mode screens, so anything decodes: a character
// that is no digit is 0, a digit beyond a group's answers is kept as it is.
Answers decode(std::string_view sonst1, std::string_view sonst2 = {});
std::string encodeSonst1(const Answers& answers);
std::string encodeSonst2(const Answers& answers);

// The answer at a position of SONST1, counted from 1.
int answerAt(std::string_view sonst1, std::size_t position);

// A talk time in its five places: two decimals, fewer for a time read from a
// raw record that two cannot hold, so that it is not lost.
std::string timeText(double time);

// The answers of the current record of an area, SONST3 trimmed; and back,
// SONST3 first. The record must be locked.
Answers readAnswers(const rt::db::WorkArea& area);
void writeAnswers(rt::db::WorkArea& area, const Answers& answers);

}  // namespace questionnaire
