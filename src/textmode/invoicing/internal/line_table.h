#pragma once

#include <string>
#include <string_view>

#include "rt/db/workarea.h"
#include "shell/money_pair.h"

namespace invoicing {

// The invoice line table: lines t1 to t27, named values of the editor's run
// that are gone when it ends. A line holds blanks only when empty; the first
// empty line ends the table. Columns below are counted from 1:
//   1-2 the line number when it was built, 4-9 the article number,
//   one line:  16-60 the text, 62-69 the leading amount, 71 the kind,
//              72 the VAT key, 75-82 the other amount, 120-123 ttmm;
//   two lines: 14 the paid mark, 16-50 text 1, 62-69, 71, 72 as above,
//              75-89 text 2, 120-123 ttmm, 124-131 the other amount.
inline constexpr int kLines = 27;

enum class Form { OneLine = 1, TwoLines = 2 };

// What an amount's eight places hold.
inline constexpr double kLowestAmount = -9999.99;
inline constexpr double kHighestAmount = 99999.99;
[[nodiscard]] bool fitsLine(double amount);

// "t9", "t10".
std::string lineName(int number);
// Every line `width` blanks: 125 in the invoice, 133 in the statement.
void createTable(int width);
std::string line(int number);
void setLine(int number, std::string text);
// Vacated lines get the invoice's width in both editors.
void blankLine(int number);
[[nodiscard]] bool lineEmpty(int number);

// Columns first to last of a text, blank where it is shorter.
std::string columns(std::string_view text, int first, int last);
// An amount as the line holds it, and read back.
std::string amountText(double amount);
double amountIn(std::string_view text, int first);
// The leading amount of a line.
double leadingAmount(int number);

// What an entry puts into a line; `other` is the article's price in the
// other currency, kept in step only when the line is stored.
struct Entry {
  std::string article;
  std::string text;
  std::string text2;
  double amount = 0;
  double other = 0;
  std::string kind;
  std::string vat;
};

// EUROTABF: a line built from an entry, or from the current order line of
// `lines` (123 or 131 characters). An entry that takes the place of a line
// (`replaced`) leaves what no entry sets as that line had it: the paid mark
// and ttmm.
std::string lineFromEntry(int number, const Entry& entry, Form form, std::string_view replaced = {});
std::string lineFromStored(int number, const rt::db::WorkArea& lines, Form form);

// EUROSPEI: a line's amount pair as the order line stores it, kept in step.
shell::MoneyPair storedPair(int number, Form form);
// The pair of a leading and an other amount, kept in step.
shell::MoneyPair keptPair(double lead, double other);

// The table's lines walked up to the first empty one.
int linesInUse();

}  // namespace invoicing
