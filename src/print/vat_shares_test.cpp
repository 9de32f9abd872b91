#include "print/vat_shares.h"

#include <gtest/gtest.h>

#include "print/form_print_testing.h"
#include "print/print_values.h"

namespace print {
namespace {

TEST(VatShares, EachRateThatOccursFromItsGrossTotal) {
  VatShares vat(19, 7);
  // 1,597.06 at the full rate and 1,214.56 at the reduced, each over several lines.
  vat.add("3", 1000.00);
  vat.add("2", 1200.00);
  vat.add("3", 597.06);
  vat.add("2", 14.56);
  // Disbursements passed through, and lines without a key, bear none.
  vat.add("1", 500);
  vat.add("0", 80);
  vat.add(" ", 12.5);
  vat.add("", 3);
  const std::vector<VatShares::Share> shares = vat.shares();
  ASSERT_EQ(shares.size(), 2u);
  EXPECT_EQ(shares[0].rate, 19);
  EXPECT_EQ(shares[0].vat, 254.99);
  EXPECT_EQ(shares[1].rate, 7);
  EXPECT_EQ(shares[1].vat, 79.46);
  EXPECT_EQ(vat.atFullRate(), 254.99);
}

TEST(VatShares, TheTotalIsTakenOnceNotLineByLine) {
  VatShares vat(19, 7);
  // 1.596... three times: rounded line by line it would be 4.80.
  for (int n = 0; n < 3; ++n) vat.add("3", 10.00);
  EXPECT_EQ(vat.atFullRate(), 4.79);
  EXPECT_EQ(vat.shares().size(), 1u);
}

TEST(VatShares, OnlyTheRatesBorneAndNoneWithoutKeys) {
  VatShares reduced(19, 7);
  reduced.add("2", 107);
  ASSERT_EQ(reduced.shares().size(), 1u);
  EXPECT_EQ(reduced.shares()[0].rate, 7);
  EXPECT_EQ(reduced.shares()[0].vat, 7);
  EXPECT_EQ(reduced.atFullRate(), 0);

  VatShares none(19, 7);
  none.add("1", 100);
  EXPECT_TRUE(none.shares().empty());
}

class VatSharesFromSettings : public testing::FormPrintTest {};

TEST_F(VatSharesFromSettings, TakeTheRatesTheSettingsHold) {
  setValue("zschl_voll", 16);
  setValue("zschl_halb", 5);
  VatShares vat;
  vat.add("3", 116);
  vat.add("2", 105);
  ASSERT_EQ(vat.shares().size(), 2u);
  EXPECT_EQ(vat.shares()[0].vat, 16);
  EXPECT_EQ(vat.shares()[1].vat, 5);
}

}  // namespace
}  // namespace print
