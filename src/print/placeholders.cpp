/*
 * Replaces the placeholders of a text by evaluated values and, separately, wraps a text into lines
 * of fixed width. VariErsatz scans from left to right and hands each name to valueText, which
 * evaluates it as a stored expression and formats the result by its kind; a number's width is
 * worked out from the name, not from the value. MyMemoLine keeps nothing between calls: each one
 * wraps from the start up to the line wanted.
 */
#include "print/placeholders.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "print/list_line.h"
#include "rt/core/clock.h"
#include "rt/core/error.h"
#include "rt/core/number.h"
#include "rt/core/value.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/expr/expression.h"

namespace print {

namespace {

// The first of these ends a name, so an expression holds no blanks, and a comma right behind it
// counts as part of it.
constexpr std::string_view kNameEnd = " \t\r\n";

// True for an empty text too: this makes a bare "D" a day name, and fieldWidth has to rule out an
// empty area name itself.
bool isDigits(std::string_view text) {
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "D" and "D14" name today and a day 14 days ahead; as names of nothing they
// are no error.
bool isDayName(std::string_view name) { return (name[0] == 'D' || name[0] == 'd') && isDigits(name.substr(1)); }

std::optional<rt::Value> evaluateName(const std::string& name) {
  try {
    return rt::expr::evaluateStored(name);
  } catch (const rt::Error& error) {
    // Evaluation comes first, so a name D14 that the evaluator knows wins over the day.
    if (error.kind() == rt::Error::Kind::Unknown && isDayName(name)) return std::nullopt;
    throw;
  }
}

struct Width {
  int width = 0;
  int decimals = 0;
};

// The field after "->" in the work area before it.
Width fieldWidth(std::string_view name, std::size_t arrow) {
  std::string_view areaName = name.substr(0, arrow);
  std::string_view fieldName = name.substr(name.find('>') + 1);
  rt::db::WorkArea* area = nullptr;
  if (!areaName.empty() && isDigits(areaName)) {
    int number = rt::expr::toInt(rt::parseNumber(areaName));
    if (number >= 1 && number <= rt::db::kAreaCount) area = &rt::db::area(number);
  } else {
    area = rt::db::findArea(areaName);
  }
  if (!area || !area->isOpen()) return {};
  int position = area->fieldPos(fieldName);
  if (position == 0) return {};
  const rt::db::FieldSpec& field = area->field(position);
  return {field.width, field.decimals};
}

int digitAt(std::string_view name, std::size_t index) {
  char c = name[index];
  return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 0;
}

Width numberWidth(std::string_view name) {
  if (std::size_t arrow = name.find("->"); arrow != std::string_view::npos) return fieldWidth(name, arrow);
  std::size_t paren = name.find(')');
  if (paren == std::string_view::npos || paren < 2) return {};
  // "Round(nSumme,92)" gives width 9 and 2 decimals; a character that is no digit counts as 0.
  return {digitAt(name, paren - 2), digitAt(name, paren - 1)};
}

// Right-aligned in its width where it keeps a column; trimmed in running text.
std::string numberText(const rt::Value& value, std::string_view name, bool padded) {
  Width width = numberWidth(name);
  std::string text =
      width.width > 0 ? figureText(value.num(), width.width, width.decimals) : rt::expr::str(value.numberWithFormat());
  return padded ? text : rt::trimLeft(text);
}

std::string valueText(const std::string& name, std::size_t length, bool padded) {
  std::optional<rt::Value> value = evaluateName(name);
  // Padding also cuts: "$dT" is 3 long, so "05.01.2024" becomes "05.".
  auto fitted = [&](std::string text) { return padded ? rt::padRight(text, length) : text; };
  if (value && value->isText()) return fitted(rt::trim(value->text()));
  if (value && value->isNumber()) return numberText(*value, name, padded);
  if (value && value->isDate()) return fitted(value->date().text());
  if (padded || !isDayName(name)) return {};
  int days = rt::expr::toInt(rt::parseNumber(std::string_view(name).substr(1)));
  return rt::Date::fromDayNumber(rt::today().dayNumber() + days).text();
}

}  // namespace

std::string VariErsatz(std::string_view text) {
  std::string result(text);
  std::size_t from = 0;
  for (std::size_t dollar; (dollar = result.find('$', from)) != std::string::npos;) {
    std::size_t end = result.find_first_of(kNameEnd, dollar + 1);
    if (end == std::string::npos) end = result.size();
    // A lone "$" stays as it is; isDayName relies on never getting an empty name.
    if (end == dollar + 1) {
      from = end;
      continue;
    }
    std::size_t length = end - dollar;
    bool padded = end + 1 < result.size() && result[end] == ' ' && result[end + 1] == ' ';
    std::string value = valueText(result.substr(dollar + 1, length - 1), length, padded);
    result.replace(dollar, length, value);
    // The search goes on behind the inserted value, so a "$" inside it is not expanded.
    from = dollar + value.size();
  }
  return result;
}

std::string MyMemoLine(std::string_view text, int width, int line, int tabSize, bool wrap) {
  // A width of 0 could cut nothing off the rest, and a negative one would turn into a huge size.
  if (width < 1) return {};
  std::string rest;
  for (char c : text) {
    if (c == '\t')
      rest.append(static_cast<std::size_t>(std::max(tabSize, 0)), ' ');
    else
      rest += c;
  }
  // Without this blank a last line such as "Bestattungs-Institut" would be broken at its hyphen
  // even where it fits.
  rest += ' ';
  std::size_t lineLength = static_cast<std::size_t>(width);
  if (!wrap) return rest.substr(0, lineLength);
  for (int number = 1; !rest.empty(); ++number) {
    // One character beyond the width is looked at, so that a blank right after a full line still
    // ends it.
    std::string_view look = std::string_view(rest).substr(0, lineLength + 1);
    std::size_t cut;
    if (std::size_t lineBreak = look.find("\r\n"); lineBreak != std::string_view::npos) {
      cut = lineBreak + 1;
    } else {
      std::size_t gap = look.find_last_of(" -");
      cut = gap == std::string_view::npos ? lineLength : gap + 1;
    }
    std::string current = rest.substr(0, cut);
    if (current.ends_with('\r')) current.pop_back();
    if (number == line) return rt::padRight(current, lineLength);
    rest.erase(0, cut);
    // A line cut right before a line break takes the break with it; otherwise an empty line would
    // follow.
    if (rest.starts_with('\n'))
      rest.erase(0, 1);
    else if (rest.starts_with("\r\n") && rest.size() > 2)
      rest.erase(0, 2);
  }
  return {};
}

}  // namespace print
