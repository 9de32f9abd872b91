#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/console/keys.h"
#include "textmode/invoicing/invoicing_testing.h"

namespace invoicing {
namespace {

tables::Record line(const char* rn, const char* kind, const char* zeile, const char* text, const char* paid = " ") {
  return {{"RN", rn}, {"KENNZ", kind}, {"ZEILE", zeile}, {"ZUGR_Z_ST", "2850"}, {"BEZEICHF1", text},
          {"BETRAGEU", 50.0}, {"KZBEZ", paid}};
}

class PaidMarks : public testing::InvoicingTest {
 protected:
  std::vector<std::string> shownTexts;
  void keepText() { console_.look([this] { shownTexts.push_back(rt::trim(shown(7))); }); }
};

TEST_F(PaidMarks, TheBoughtInLinesOfACaseAreShownInOrderAndBMarksThemPaid) {
  addLines({line("3", "2", " 1", "drei", "b"), line(" ", "1", " 1", "eigen"), line(" ", "2", " 2", "zwei"),
            line("2", "1", " 1", "eigen 2"), line(" ", "2", " 1", "eins")});
  console_.type("  4711");
  keepText();
  console_.type("b");
  keepText();
  console_.type("B");
  keepText();
  console_.type("x");
  keepText();
  console_.type(" ");
  keepText();
  console_.press(rt::console::key::Esc);
  runMenu("PROFF", "7", "");
  EXPECT_TRUE(console_.scriptDone());
  const std::string zwei = "Artikel-Text    zwei";
  EXPECT_EQ(shownTexts, (std::vector<std::string>{"Artikel-Text    eins", zwei, zwei, zwei, "Artikel-Text    drei"}));
  EXPECT_EQ(sectionRows("kzbez"), (std::vector<std::string>{" |1| 1|2850||0.00/50.00", " |2| 1|2850|b|0.00/50.00",
                                                             " |2| 2|2850||0.00/50.00", "2|1| 1|2850||0.00/50.00",
                                                             "3|2| 1|2850|b|0.00/50.00"}));
}

TEST_F(PaidMarks, ACaseWithOwnLinesOnlyReturnsAtOnce) {
  addLines({line(" ", "1", " 1", "eigen")});
  runMenu("PROFF", "7", "  4711");
  EXPECT_TRUE(console_.scriptDone());
}

}  // namespace
}  // namespace invoicing
