#include <algorithm>
#include <array>
#include <vector>

#include "letters/letter_parts.h"
#include "print/form_values.h"
#include "rt/core/clock.h"
#include "shell/firm.h"

namespace letters {

namespace {

// The branches by the case number's digits: installation data. This
// installation has none, so every letter goes out from the firm's town.
constexpr std::array<PlaceRow, 0> kBranches{};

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
  return std::string(shell::firmTown()) + ", den ";
}

std::string OrtDatum() { return placeText(print::caseNumberText(), kBranches) + rt::today().text(); }

}  // namespace letters
