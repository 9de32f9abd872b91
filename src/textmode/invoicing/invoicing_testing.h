#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "invoiceprint/invoiceprint_testing.h"

namespace invoicing::testing {

// The invoice tests' installation (case 4711, its articles and series, the
// euro leading at 1.95583, the page printer recording) with what the text-mode
// invoicing reads besides: the settings a menu pass loads, case 4711's
// laying-out mark "GK", stock on every article, and
//   "4000" Sarg Kiefer  own (1)  800.00 DM / 409.03 EUR  VAT 3, linked to
//   "5001" Decke, "5002" Kleid, "5003" Strümpfe  own (1), price 0.
class InvoicingTest : public invoiceprint::testing::PrintRunTest {
 protected:
  InvoicingTest();

  // The settings values as a menu pass loads them, the leading currency's
  // field names and labels, the full VAT rate 19.
  static void settings(bool dmLeads = false);
  // What a menu does: the settings loaded, prog set, the keys typed, the routine run.
  void runMenu(const char* routine, const char* prog, std::string_view keys);
  // The case prompt answered with case 4711 and confirmed.
  static constexpr const char* kCase = "  4711j";

  // Stock, yearly quantity and DM / EUR turnover of an article: "10|0|0.00|0.00".
  std::string figures(std::string_view article);
  // The case's order lines that are not deleted, in index order: "rn|kind|line|article|text|DM/EUR".
  std::vector<std::string> sectionRows(std::string_view text = "bezeich");
  // The screen rows as the user sees them, UTF-8, trailing blanks dropped.
  std::string shown(int row) { return screenLine(row); }
};

}  // namespace invoicing::testing
