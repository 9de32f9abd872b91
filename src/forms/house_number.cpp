#include "forms/internal/house_number.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "rt/core/value.h"

namespace forms {

namespace {

// Two letters of the name, its point and the blank before the number.
constexpr std::size_t kLeastRoom = 4;

struct Word {
  std::size_t at;
  std::string_view text;
};

std::vector<Word> words(std::string_view text) {
  std::vector<Word> found;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(text.find(' ', at), text.size());
    found.push_back({at, text.substr(at, end - at)});
    at = end;
  }
  return found;
}

bool holdsDigit(std::string_view word) {
  return std::ranges::any_of(word, [](char c) { return c >= '0' && c <= '9'; });
}

bool joins(char c) { return c == '-' || c == '/'; }

// Where the house number begins, or npos: the last word with a digit, the
// words of a range before it, and after it only a letter or two ("112 a").
std::size_t houseNumberAt(std::string_view street) {
  const std::vector<Word> all = words(street);
  auto last = std::ranges::find_if(all.rbegin(), all.rend(), [](const Word& w) { return holdsDigit(w.text); });
  if (last == all.rend()) return std::string_view::npos;
  auto first = std::prev(last.base());
  if (std::any_of(std::next(first), all.end(), [](const Word& w) { return w.text.size() > 2; }))
    return std::string_view::npos;
  while (first != all.begin()) {
    const auto before = std::prev(first);
    if (before->text.size() == 1 && joins(before->text[0]) && before != all.begin() &&
        holdsDigit(std::prev(before)->text)) {
      first = std::prev(before);
    } else if ((joins(before->text.back()) || joins(first->text.front())) && holdsDigit(before->text)) {
      first = before;
    } else {
      break;
    }
  }
  return first->at;
}

}  // namespace

std::string keepingHouseNumber(std::string_view street, std::size_t columns) {
  const std::string whole = rt::trimRight(street);
  if (whole.size() <= columns) return whole;
  const std::size_t at = houseNumberAt(whole);
  if (at == std::string_view::npos || at == 0) return whole.substr(0, columns);
  const std::string number = whole.substr(at);
  // The name keeps a few letters and the point that says it is cut, where
  // the columns leave no room for them too.
  std::string name = whole.substr(0, std::max(columns, number.size() + kLeastRoom) - number.size() - 2);
  while (!name.empty() && (name.back() == ' ' || name.back() == '-')) name.pop_back();
  if (!name.ends_with('.')) name += '.';
  return name + ' ' + number;
}

}  // namespace forms
