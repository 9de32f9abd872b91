#include <algorithm>
#include <vector>

#include "letters/letter_parts.h"
#include "print/form_values.h"
#include "rt/core/clock.h"
#include "shell/firm.h"

namespace letters {

namespace {

// The testing order: by the code's first digit, a two-digit code before the
// one-digit code of its digit.
bool testedBefore(const PlaceRow& left, const PlaceRow& right) {
  if (left.code.front() != right.code.front()) return left.code.front() < right.code.front();
  return left.code.size() > right.code.size();
}

}  // namespace

std::string placeText(std::string_view caseNumberText, std::span<const PlaceRow> rows) {
  std::vector<PlaceRow> ordered(rows.begin(), rows.end());
  std::stable_sort(ordered.begin(), ordered.end(), testedBefore);
  const std::string_view digits = caseNumberText.size() > 2 ? caseNumberText.substr(2) : std::string_view();
  for (const PlaceRow& row : ordered)
    if (digits.starts_with(row.code)) return std::string(row.place);
  return shell::firmTown() + ", den ";
}

// A row for each digit of each branch, so that a letter goes out from the
// branch that handles the case.
std::string OrtDatum() {
  const shell::Firm firm = shell::firm();
  std::vector<std::string> places;
  for (const shell::Office& office : firm.branches) places.push_back(office.town + ", den ");
  std::vector<PlaceRow> rows;
  for (std::size_t n = 0; n < firm.branches.size(); ++n)
    for (std::size_t d = 0; d < firm.branches[n].digits.size(); ++d)
      rows.push_back({std::string_view(firm.branches[n].digits).substr(d, 1), places[n]});
  return placeText(print::caseNumberText(), rows) + rt::today().text();
}

}  // namespace letters
