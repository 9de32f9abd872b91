/*
 * Checks that BUCHST spells an amount digit by digit between stars, once called directly and once
 * by name through the routine table, where the memvar zahl brings the digits and code takes the
 * words.
 */
#include <gtest/gtest.h>

#include "invoiceprint/invoiceprint.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/expr/registry.h"

namespace invoiceprint {
namespace {

using namespace rt::literals;

TEST(AmountWords, DigitByDigitNeverNumberWords) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0", "***null***"},
      {"1", "***eins***"},
      {"11", "***eins-eins***"},
      {"16", "***eins-sechs***"},
      {"100", "***eins-null-null***"},
      {"1000", "***eins-null-null-null***"},
      {"1000000", "***eins-null-null-null-null-null-null***"},
      {"1 000 000", "***eins-null-null-null-null-null-null***"},
      {"12.50", "***eins-zwei-fünf-null***"},
      {"-12,50", "***eins-zwei-fünf-null***"},
      {"0250", "***null-zwei-fünf-null***"},
      {"3456789", "***drei-vier-fünf-sechs-sieben-acht-neun***"},
      {"", "*****"},
      {"   ", "*****"},
  };
  // Signs, blanks and separators are dropped, so "-12,50" and "12.50" spell alike. Without a
  // digit, one of the three leading stars is taken away and three are added, which makes five.
  for (const auto& [amount, words] : cases) EXPECT_EQ(rt::cp850ToUtf8(BUCHST(amount)), words) << '"' << amount << '"';
  EXPECT_EQ(BUCHST("5"), "***fünf***"_cp850);
}

TEST(AmountWords, ByNameItReadsZahlAndLeavesCodeAndNothingElse) {
  registerRoutines();
  rt::Memvars& values = rt::memvars();
  values.set("zahl", "250");
  // The marker in these memvars would be lost if the routine used them for its own work.
  for (const char* kept : {"nr", "anz", "erst", "wort"}) values.set(kept, "vorher");
  rt::expr::routines().call("BUCHST");
  EXPECT_EQ(values.text("code"), "***zwei-fünf-null***"_cp850);
  for (const char* kept : {"nr", "anz", "erst", "wort"}) EXPECT_EQ(values.text(kept), "vorher") << kept;
  values.releaseAll();
}

}  // namespace
}  // namespace invoiceprint
