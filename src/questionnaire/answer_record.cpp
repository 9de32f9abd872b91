/*
 * Turns a record's three text fields into an Answers value and back. Reading cuts each value out
 * of its fixed place, and a missing or blank place gives zero or an empty date instead of a
 * failure. Writing joins the parts again without separators, so each must come out at its full
 * width or the places after it shift.
 */
#include "questionnaire/answer_record.h"

#include <algorithm>

#include "rt/core/clock.h"
#include "rt/core/value.h"
#include "rt/db/workarea.h"
#include "rt/expr/conversions.h"

namespace questionnaire {

namespace {

constexpr std::size_t kTimeWidth = 5;
constexpr std::size_t kTextWidth = 14;

// Positions of SONST1, counted from 1.
constexpr std::size_t kFrom = 9;
constexpr std::size_t kUntil = 14;
constexpr std::size_t kDate = 19;
constexpr std::size_t kDateWidth = 10;

// Positions count from 1. The size check comes first because substr throws for a start beyond the
// end; a short or empty field gives an empty view.
std::string_view part(std::string_view text, std::size_t position, std::size_t length) {
  return position - 1 < text.size() ? text.substr(position - 1, length) : std::string_view();
}

double timeAt(std::string_view sonst1, std::size_t position) {
  return rt::expr::val(part(sonst1, position, kTimeWidth)).value;
}

std::string fitted(std::string_view text, std::size_t width) {
  std::string result(text.substr(0, std::min(text.size(), width)));
  result.resize(width, ' ');
  return result;
}

}  // namespace

int answerAt(std::string_view sonst1, std::size_t position) {
  std::string_view digit = part(sonst1, position, 1);
  return !digit.empty() && digit[0] >= '0' && digit[0] <= '9' ? digit[0] - '0' : 0;
}

std::string timeText(double time) {
  std::string text;
  // The first form without asterisks wins: 9.3 gives " 9.30", while 100 would need six places as
  // 100.00 and so becomes "100.0".
  for (int decimals : {2, 1, 0}) {
    text = rt::expr::str({time}, kTimeWidth, decimals);
    if (text.find('*') == std::string::npos) break;
  }
  return text;
}

Answers decode(std::string_view sonst1, std::string_view sonst2) {
  Answers answers;
  int* const groups[] = {&answers.nG1a, &answers.nG1b, &answers.nG2, &answers.nG3,
                         &answers.nG4,  &answers.nG5,  &answers.nG6};
  // Position 1 holds the "~", so group i sits at i + 2: nG1a at 2, nG6 at 8.
  for (std::size_t i = 0; i < std::size(groups); ++i) *groups[i] = answerAt(sonst1, i + 2);
  answers.nAnf = timeAt(sonst1, kFrom);
  answers.nEnd = timeAt(sonst1, kUntil);
  answers.dDat = rt::ctod(part(sonst1, kDate, kDateWidth), rt::today());
  answers.cSonst2a = rt::trimRight(part(sonst2, 1, kTextWidth));
  answers.cSonst2b = rt::trimRight(part(sonst2, kTextWidth + 1, kTextWidth));
  return answers;
}

std::string encodeSonst1(const Answers& answers) {
  std::string sonst1 = "~";
  // An answer must be 0 to 9 to stay one digit; decode gives no others.
  for (int answer : {answers.nG1a, answers.nG1b, answers.nG2, answers.nG3, answers.nG4, answers.nG5, answers.nG6})
    sonst1 += static_cast<char>('0' + answer);
  sonst1 += timeText(answers.nAnf);
  sonst1 += timeText(answers.nEnd);
  sonst1 += answers.dDat.text();
  return sonst1;
}

std::string encodeSonst2(const Answers& answers) {
  return fitted(answers.cSonst2a, kTextWidth) + fitted(answers.cSonst2b, kTextWidth);
}

Answers readAnswers(const rt::db::WorkArea& area) {
  Answers answers = decode(area.get("SONST1").text(), area.get("SONST2").text());
  answers.cSonst3 = rt::trimRight(area.get("SONST3").text());
  return answers;
}

void writeAnswers(rt::db::WorkArea& area, const Answers& answers) {
  area.put("SONST3", rt::Value(answers.cSonst3));
  area.put("SONST1", rt::Value(encodeSonst1(answers)));
  area.put("SONST2", rt::Value(encodeSonst2(answers)));
}

}  // namespace questionnaire
