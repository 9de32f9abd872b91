/*
 * Checks the rules that give an invoice line its section, and the scratch tables an editor works
 * in: how they are named, filled, rewritten and removed. The scratch tests share a fixture that
 * opens a case first and numbers the lines in their text field, so that one list of strings shows
 * order, gaps and blank lines together. Scratch tables live in a block or loop pass of their own,
 * so their destructors have run before the checks or the pass that follow.
 */
#include "invoices/order_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoices/invoices_testing.h"
#include "invoices/scratch_table.h"
#include "rt/db/db.h"
#include "rt/os/listing.h"
#include "tables/work_areas.h"

namespace invoices {
namespace {

TEST(SectionRules, ALinesCodeDecidesItsTotalAndAnArticleDecidesItsCode) {
  const struct {
    const char* rn;
    Section section;
  } codes[] = {{" ", Section::I},   {"0", Section::I}, {"1", Section::I},    {"2", Section::II},
               {"A", Section::III}, {"B", Section::I}, {"3", Section::None}, {"", Section::I}};
  for (const auto& c : codes) EXPECT_EQ(sectionOf(c.rn), c.section) << "'" << c.rn << "'";

  // The pairs sit on both sides of each limit: 2799 and 2800, 2899 and 2900. Lower-case groups
  // give a blank code, so the group is compared with its case.
  const struct {
    const char* number;
    const char* group;
    const char* rn;
  } articles[] = {{"2850", "A", "A"}, {"2899", "A", "A"}, {"2900", "A", " "}, {"2800", "A", "A"},
                  {"2799", "A", " "}, {"2900", "E", "2"}, {"2899", "K", " "}, {"3100", "Z", "2"},
                  {"2850", "a", " "}, {"2950", "e", " "}, {"2850", " ", " "}, {"2950", " ", " "}};
  for (const auto& c : articles)
    EXPECT_EQ(articleSection(c.group, c.number), c.rn) << c.number << " '" << c.group << "'";
}

// A scratch table made from the installed order lines, its lines numbered in
// the text field so that their order shows.
class ScratchTest : public testing::InvoiceTest {
 protected:
  ScratchTest() { openCase(); }

  // The image holds only the first six fields; putImage stops at its end, and the later fields
  // stay as the append left them. The sixth value is the number texts() reads back from "bezeich".
  static void fill(ScratchTable& scratch, int lines) {
    for (int n = 1; n <= lines; ++n)
      scratch.append({rt::Value(4711.0), rt::Value("1"), rt::Value("  "), rt::Value(" "), rt::Value("1000"),
                      rt::Value(std::to_string(n))});
  }
  // The texts of the lines the table shows, "" for a blank line.
  static std::vector<std::string> texts(const ScratchTable& scratch) {
    std::vector<std::string> seen;
    rt::db::WorkArea& area = scratch.area();
    area.walk([&] { seen.push_back(rt::trim(area.get("bezeich").text())); });
    return seen;
  }
  // Both ends are included: numbered(3, 5) gives "3", "4", "5".
  static std::vector<std::string> numbered(int from, int to) {
    std::vector<std::string> texts;
    for (int n = from; n <= to; ++n) texts.push_back(std::to_string(n));
    return texts;
  }
  static std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }
};

TEST_F(ScratchTest, IsPrivateToThisProcessHasTheOrderLinesLayoutAndGoesWithItsEditor) {
  std::string file;
  {
    ScratchTable scratch(tables::kScratchLineArea, "auf3");
    EXPECT_EQ(scratch.name().substr(0, 6), "auf314");
    file = "C:\\QIRA\\" + scratch.name() + ".dbf";
    EXPECT_TRUE(rt::os::fileExists(file));
    EXPECT_TRUE(scratch.area().isExclusive());
    EXPECT_EQ(scratch.area().structure(), rt::db::area(tables::kOrderLineArea).structure());
    EXPECT_EQ(scratch.area().indexCount(), 0);
    // Made while the first table still exists, with the same prefix in the same process, so the
    // name needs more than those to differ.
    ScratchTable second(14, "auf3");
    EXPECT_NE(second.name(), scratch.name());
  }
  EXPECT_FALSE(rt::db::area(tables::kScratchLineArea).isOpen());
  EXPECT_FALSE(rt::os::fileExists(file));
}

TEST_F(ScratchTest, FillsUpToTwentyLines) {
  // 0 and 3 are filled up to 20, 20 is left alone, and 25 stays 25 because fillTo only appends.
  for (int lines : {0, 3, 20, 25}) {
    ScratchTable scratch(tables::kScratchLineArea, "auf3");
    fill(scratch, lines);
    scratch.fillTo(20);
    EXPECT_EQ(scratch.area().lastRec(), static_cast<rt::db::RecNo>(std::max(lines, 20))) << lines;
  }
}

TEST_F(ScratchTest, InsertingRewritesTheTableWithABlankLineBeforeTheRecordAndOneAtTheEnd) {
  const struct {
    rt::db::RecNo before;
    std::vector<rt::db::RecNo> deleted;
    std::vector<std::string> lines;
  } cases[] = {
      {3, {}, joined({numbered(1, 2), {""}, numbered(3, 20), {""}})},
      {1, {}, joined({{""}, numbered(1, 20), {""}})},
      {21, {}, joined({numbered(1, 20), {"", ""}})},
      {3, {5, 6}, joined({numbered(1, 2), {""}, numbered(3, 4), numbered(7, 20), {""}})},
      {5, {5}, joined({numbered(1, 4), numbered(6, 20), {""}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    ScratchTable scratch(tables::kScratchLineArea, "auf3");
    fill(scratch, 20);
    rt::db::WorkArea& area = scratch.area();
    for (rt::db::RecNo record : c.deleted) {
      area.goTo(record);
      area.deleteRecord();
    }
    // R3SatzEinfg takes no area and works on the selected one, so the scratch area has to be
    // selected first.
    rt::db::select(tables::kScratchLineArea);
    R3SatzEinfg(c.before);
    EXPECT_EQ(texts(scratch), c.lines);
    EXPECT_EQ(area.lastRec(), c.lines.size());
    EXPECT_EQ(area.recNo(), c.before);
    // The rewrite must leave the deleted lines hidden again, as they were before the call.
    EXPECT_TRUE(rt::db::deletedHidden());
    area.goTo(1);
    EXPECT_EQ(R3SatzLese().size(), 15u);
    // Record 1 is blank only when the insertion was made in front of it, and a blank number field
    // reads as 0; otherwise the first filled line, with 4711, still leads.
    EXPECT_EQ(R3SatzLese()[0].num(), c.before == 1 ? 0 : 4711);
  }
}

}  // namespace
}  // namespace invoices
