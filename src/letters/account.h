#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/date.h"

namespace letters {

// The case's account: its order lines by invoice section and its insurance
// lines, read from work areas 3 and 2 for the case of work area 1, amounts in
// the leading currency.
enum class Section { I, II, III, Disbursements };
inline constexpr std::size_t kSectionCount = 4;

struct OrderLine {
  Section section;
  std::string article;
  std::string text;
  double amount = 0;
};

struct InsuranceLine {
  std::string insurer;
  rt::Date entered;
  double policy = 0;
  rt::Date paidOn;
  double paid = 0;
  std::string slot;
};

struct Account {
  std::vector<OrderLine> lines;
  std::vector<InsuranceLine> insurances;
  std::array<double, kSectionCount> sums{};
  double paid = 0;

  double sum(Section section) const { return sums[static_cast<std::size_t>(section)]; }
  // Sections I to III.
  double invoiced() const;
  // The invoices and the disbursements.
  double costs() const;
  // The invoices and the disbursements less the payments.
  double balance() const;
};

// The section a line's code rn counts in, as the invoice editors count it:
// section I for every code below 2 but "A" (blank, "0", "1", "B"), "2"
// section II, "A" section III, "3" the disbursements; any other code none.
std::optional<Section> sectionOf(std::string_view rn);

// Reads the account and leaves both work areas behind the case's last line;
// the selected work area stays selected.
Account readAccount();

// The sums as the dialog's named values nSummeI, nSummeII, nASum, nSumme,
// nVSum and nGSum, the balance with `fee` added.
void publishSums(const Account& account, double fee);

// A number rounded to two decimals, right-aligned in `width`.
std::string amountText(double value, int width);

// What part 6 of a letter shows.
enum class PartSixForm { Table, Amount };

struct AccountTable {
  // Part 6: the account table, or the open balance and " EUR".
  std::string text;
  // The opening text with "in Höhe von" and "laut folgender Tabelle" turned
  // to fit the form, for the opening text's field.
  std::string openingText;
};

// Tabelle: part 6 of the case's letter, the dunning fee nMahnGeb added to
// the balance; sets the dialog's sums.
AccountTable Tabelle(PartSixForm form, std::string_view openingText);

// MahnTab2: the account statement that the dialog shows beside the letter:
// every line, each section's total beside the total the case keeps (marked
// "<-" where they differ), the insurance lines, the payments and the balance
// without a fee; sets the dialog's sums.
std::string MahnTab2();

}  // namespace letters
