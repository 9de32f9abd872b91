/*
 * Checks where the values of a list line land, by turning the layout into plain strings and
 * comparing them with strings built from blanks and texts. Most cases need no console; the last
 * fixture writes through Sage and reads the screen rows back.
 */
#include "print/list_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/print_testing.h"
#include "rt/core/date.h"

namespace print {
namespace {

// The rows of a line as they would print, without trailing blanks.
std::vector<std::string> rows(const ListLine& line) {
  // Rows are grown as texts reach them, and each is padded with blanks up to the text's column.
  // Replacing in place means that a text laid over another would show as damaged text in the
  // comparison.
  std::vector<std::string> shown;
  for (const PageText& text : line.layout()) {
    if (static_cast<int>(shown.size()) <= text.row) shown.resize(text.row + 1);
    std::string& row = shown[text.row];
    if (static_cast<int>(row.size()) < text.column) row.resize(text.column, ' ');
    row.replace(text.column, text.text.size(), text.text);
  }
  return shown;
}

// The number counts the blanks before the text, so in a chain of calls it is the gap to the piece
// before and not a column.
std::string at(int column, const std::string& text) { return std::string(column, ' ') + text; }

TEST(ListLine, FiguresKeepTheirColumnsWhileTheyFit) {
  ListLine line;
  // The widths end at columns 37, 46 and 55. "78756.84" has eight characters and so starts at 30,
  // 23 blanks after "Summen".
  line.text(1, "Summen").figure(28, 10, 78756.84).figure(37, 10, 24793.56).figure(46, 10, -3.5);
  EXPECT_EQ(rows(line), std::vector<std::string>{" Summen" + at(23, "78756.84") + at(1, "24793.56") + at(4, "-3.50")});
}

TEST(ListLine, AFigureTooWideForItsWidthTakesTheBlanksBeforeIt) {
  ListLine line;
  // Nine characters in a width of 8 ending at column 67 start at 59, one column left of the
  // figure's own.
  line.text(20, "Gesamtsumme/EUR").figure(60, 8, 832792);
  EXPECT_EQ(rows(line), std::vector<std::string>{at(20, "Gesamtsumme/EUR") + at(24, "832792.00")});
  EXPECT_EQ(figureText(832792, 8), "832792.00");
  EXPECT_EQ(figureText(12.5, 8), "   12.50");
}

// Values that would touch: the later one moves onto a row of its own, under
// its own heading still.
TEST(ListLine, AFigureWithoutRoomMovesOntoALineOfItsOwn) {
  ListLine line;
  line.text(1, "Summen")
      .figure(28, 10, 39123456.78)
      .figure(37, 10, 13040000)
      .figure(46, 10, 52163456.78)
      .figure(57, 10, 7000000)
      .figure(67, 10, 45163456.78);
  // The first figure ends at 37 and the second would start at 36, so it goes below. The third
  // starts at 45 and fits above again; the fourth starts at 57, just one blank after column 55.
  // The fifth would start at 66, right before that one's end, and joins the second row.
  EXPECT_EQ(rows(line), (std::vector<std::string>{
                            at(1, "Summen") + at(20, "39123456.78") + at(7, "52163456.78") + at(1, "7000000.00"),
                            at(36, "13040000.00") + at(19, "45163456.78")}));
}

TEST(ListLine, TextsEndOneBlankBeforeTheNextValue) {
  struct Case {
    const char* name;
    ListLine line;
    std::vector<std::string> shown;
  };
  const rt::Date funeral = rt::Date::fromYmd(2016, 5, 15);
  // For the first case the date's column 52 leaves the text columns 19 to 50, which is 32 letters.
  // The figure 5.00 starts at column 34, so the name before it may run on to 32 and stays whole.
  const std::vector<Case> cases = {
      {"text before a date",
       ListLine().text(19, std::string(40, 'N')).fixed(52, funeral),
       {at(19, std::string(32, 'N')) + at(1, "15.05.2016")}},
      {"text before a figure",
       ListLine().text(8, "Schulze-Brinkmann, Anna").figure(29, 9, 123456.78),
       {at(8, "Schulze-Brinkmann, A") + at(1, "123456.78")}},
      {"text into the blanks of a short figure",
       ListLine().text(8, "Schulze-Brinkmann, Anna").figure(29, 9, 5),
       {at(8, "Schulze-Brinkmann, Anna") + at(3, "5.00")}},
      {"trailing blanks cost nothing", ListLine().text(1, "Meier     ").fixed(8, "x"), {at(1, "Meier") + at(2, "x")}},
      {"the last column ends a text", ListLine().text(70, std::string(20, 'x')), {at(70, std::string(10, 'x'))}},
      {"a blank value is nothing", ListLine().text(5, "   ").fixed(9, "  "), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(rows(c.line), c.shown) << c.name;
}

// A date that runs into the column of the text after it pushes that text down
// rather than be covered.
TEST(ListLine, AValueThatRunsIntoTheNextMovesItDown) {
  ListLine line;
  // The date takes columns 52 to 61, so the text would need to start at 63 to stand beside it.
  line.fixed(52, rt::Date::fromYmd(2016, 5, 15)).text(61, "Ahrens");
  EXPECT_EQ(rows(line), (std::vector<std::string>{at(52, "15.05.2016"), at(61, "Ahrens")}));
}

// A code in its field keeps every letter; a value that would touch it goes
// below, under its own head, as many letters whole as before.
TEST(ListLine, ATextKeepsItsFieldAndATouchingValueGoesBelow) {
  const struct Case {
    const char* code;
    std::vector<std::string> shown;
  } cases[] = {
      {"L1", {at(55, "L1") + at(4, "Wolff-Suez")}},
      {"WOLF1", {at(55, "WOLF1") + at(1, "Wolff-Suez")}},
      {"WOLF01", {at(55, "WOLF01"), at(61, "Wolff-Suez")}},
  };
  // The width 6 reserves columns 55 to 60. "WOLF1" ends at 59 and leaves the blank before 61,
  // "WOLF01" ends at 60 and does not.
  for (const Case& c : cases) EXPECT_EQ(rows(ListLine().text(55, c.code, 6).text(61, "Wolff-Suez")), c.shown) << c.code;
  EXPECT_EQ(rows(ListLine().text(75, "ABCDEFGH", 6)), std::vector<std::string>{at(75, "ABCDE")})
      << "never past the edge";
}

class ListLineOutput : public testing::PrintTest {};

TEST_F(ListLineOutput, WritesEveryRowItTakes) {
  ListLine line;
  // "123456.00" ends at column 12 and so starts at 4, inside "Summen"; it goes to the second row.
  // "2.00" starts at 15 and stays on the first.
  line.text(0, "Summen").figure(8, 5, 123456).figure(14, 5, 2);
  EXPECT_EQ(line.write(3), 2);
  EXPECT_EQ(screenRow(3), "Summen" + at(9, "2.00"));
  EXPECT_EQ(screenRow(4), at(4, "123456.00"));
  EXPECT_EQ(ListLine().text(2, "x").write(7), 1);
}

}  // namespace
}  // namespace print
