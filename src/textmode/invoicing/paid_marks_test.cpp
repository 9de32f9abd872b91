#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/console/keys.h"
#include "rt/db/store_testing.h"
#include "rt/db/workareas.h"
#include "tables/tables_testing.h"
#include "tables/work_areas.h"
#include "textmode/invoicing/invoicing_testing.h"

namespace invoicing {
namespace {

tables::Record line(const char* rn, const char* kind, const char* zeile, const char* text, const char* paid = " ") {
  return {{"RN", rn},          {"KENNZ", kind},    {"ZEILE", zeile}, {"ZUGR_Z_ST", "2850"},
          {"BEZEICHF1", text}, {"BETRAGEU", 50.0}, {"KZBEZ", paid}};
}

class PaidMarks : public testing::InvoicingTest {
 protected:
  std::vector<std::string> shownTexts;
  void keepText() {
    console_.look([this] { shownTexts.push_back(rt::trim(shown(7))); });
  }
};

TEST_F(PaidMarks, TheBoughtInLinesOfACaseAreShownInOrderAndBMarksThemPaid) {
  addLines({line("3", "2", " 1", "drei", "b"), line(" ", "1", " 1", "eigen"), line(" ", "2", " 2", "zwei"),
            line("2", "1", " 1", "eigen 2"), line(" ", "2", " 1", "eins")});
  // The number typed from the left names its case.
  // Each answer ended with Enter, as the clerk ends every entry: the Enter
  // after "b" does not pass the next line unseen.
  console_.type("4711\r");
  keepText();
  console_.type("b\r");
  keepText();
  console_.type("B\r");
  keepText();
  console_.type("x\r");
  keepText();
  console_.press(rt::console::key::Enter);
  keepText();
  console_.press(rt::console::key::Esc);
  runMenu("PROFF", "7", "");
  EXPECT_TRUE(console_.scriptDone());
  const std::string zwei = "Artikel-Text    zwei";
  EXPECT_EQ(shownTexts, (std::vector<std::string>{"Artikel-Text    eins", zwei, zwei, zwei, "Artikel-Text    drei"}));
  EXPECT_EQ(sectionRows("kzbez"),
            (std::vector<std::string>{" |1| 1|2850||0.00/50.00", " |2| 1|2850|b|0.00/50.00", " |2| 2|2850||0.00/50.00",
                                      "2|1| 1|2850||0.00/50.00", "3|2| 1|2850|b|0.00/50.00"}));
}

// An editor at another station stores the section anew while the line is
// shown: its old record is deleted, and a mark written there would be lost.
TEST_F(PaidMarks, ALineStoredAnewElsewhereWhileShownIsNotMarkedSilently) {
  addLines({line(" ", "2", " 1", "eins"), line(" ", "2", " 2", "zwei")});
  console_.type("  4711\r");
  console_.look([] {
    const tables::testing::OtherStation storing([] {
      rt::db::WorkArea& lines = rt::db::area(tables::kOrderLineArea);
      if (!lines.lock()) return false;
      lines.deleteRecord();
      lines.commit();
      return true;
    });
    ASSERT_TRUE(storing.holding());
  });
  console_.type("b\r");
  const std::string deleted = "Datensatz 1 wurde an einer anderen Station gelöscht.";
  std::vector<std::string> told;
  console_.look([&] {
    for (const std::string& row : rt::console::testing::screenLines(console_.console().screen()))
      if (row.find(deleted) != std::string::npos) told.push_back(deleted);
  });
  console_.hesitate().type("\r");
  console_.type("b\r");
  runMenu("PROFF", "7", "");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(told, std::vector<std::string>{deleted});
  EXPECT_EQ(sectionRows("kzbez"), (std::vector<std::string>{" |2| 2|2850|b|0.00/50.00"}));
}

// Cut before each write, the case's lines carry every mark the clerk gave
// or none of them.
TEST_F(PaidMarks, TheMarksOfACaseCutAtAnyWriteAreAllStoredOrNone) {
  addLines({line(" ", "2", " 1", "eins"), line(" ", "2", " 2", "zwei"), line("2", "1", " 1", "eigen"),
            line("3", "2", " 1", "drei"), line("3", "2", " 2", "vier")});
  keepDrive();
  rt::db::testing::CutStore run;
  run.tables = tables::testing::watched({"auftr"});
  run.reset = [this] { restoreDrive(); };
  run.store = [this] { runMenu("PROFF", "7", "4711\rb\r\rb\rb\r"); };
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 5u);
  rt::db::closeAll();
  EXPECT_EQ(sectionRows("kzbez"),
            (std::vector<std::string>{" |2| 1|2850|b|0.00/50.00", " |2| 2|2850||0.00/50.00", "2|1| 1|2850||0.00/50.00",
                                      "3|2| 1|2850|b|0.00/50.00", "3|2| 2|2850|b|0.00/50.00"}));
}

TEST_F(PaidMarks, ACaseWithOwnLinesOnlyReturnsAtOnce) {
  addLines({line(" ", "1", " 1", "eigen")});
  runMenu("PROFF", "7", "  4711\r");
  EXPECT_TRUE(console_.scriptDone());
}

}  // namespace
}  // namespace invoicing
