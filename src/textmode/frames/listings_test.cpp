#include <gtest/gtest.h>

#include "rt/console/console_testing.h"
#include "rt/console/keys.h"
#include "rt/db/workareas.h"
#include "textmode/frames/frames_testing.h"

namespace frames {
namespace {

using rt::console::key::Enter;
using rt::console::key::Esc;
using Lines = std::vector<std::string>;

// The screens the listing waits on, row 0 to 24 without trailing blanks.
class Listing : public testing::FrameTest {
 protected:
  // "4", then a look at the screen at each of `waits` waits, then Esc.
  std::vector<Lines> list(const char* starter, int waits) {
    std::vector<Lines> screens;
    console_.type("4");
    for (int i = 0; i < waits; ++i)
      console_
          .look([this, &screens] { screens.push_back(rt::console::testing::screenLines(console_.console().screen())); })
          .hesitate()
          .press(Enter);
    console_.press(Esc);
    run(starter);
    EXPECT_TRUE(console_.scriptDone());
    return screens;
  }

  static Lines page(std::vector<std::string> lines, const std::string& prompt) {
    for (std::string& line : lines) line = "     " + line;
    // The wait writes below the cursor, which a cleared screen has on row 0.
    if (lines.empty()) lines.emplace_back();
    lines.push_back(prompt);
    lines.resize(25);
    return lines;
  }
};

Lines seriesLines(int from, int to) {
  Lines lines;
  for (int line = from; line <= to; ++line) {
    const std::string number = std::to_string(line);
    lines.push_back(std::string(line == 7 ? "x" : " ") + " " + std::string(4 - number.size(), ' ') + number +
                    "  Zeile " + number);
  }
  return lines;
}

TEST_F(Listing, TheSeriesGoesPageByPageInLineOrder) {
  const struct {
    int lines;
    std::vector<Lines> screens;
  } cases[] = {
      {0, {page({}, "Weiter mit ENTER ...")}},
      {21, {page(seriesLines(1, 21), "Weiter mit ENTER..."), page({}, "Weiter mit ENTER ...")}},
      {22, {page(seriesLines(1, 21), "Weiter mit ENTER..."), page(seriesLines(22, 22), "Weiter mit ENTER ...")}},
  };
  int appended = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    // Appended last line first: the listing follows the line numbers.
    std::vector<tables::Record> rows;
    for (int line = c.lines; line > appended; --line)
      rows.push_back({{"ZEILE", static_cast<double>(line)},
                      {"STOP", line == 7 ? "x" : " "},
                      {"B1", "Zeile " + std::to_string(line)}});
    if (!rows.empty()) append("serie", rows);
    appended = c.lines;
    const std::vector<Lines> screens = list("PRSER", static_cast<int>(c.screens.size()));
    ASSERT_EQ(screens.size(), c.screens.size());
    for (std::size_t i = 0; i < screens.size(); ++i) EXPECT_EQ(screens[i], c.screens[i]) << "screen " << i;
  }
}

// Every text, the first one too.
TEST_F(Listing, TheCashBookTextsAllAppear) {
  Lines texts;
  for (int number = 10; number < 34; ++number)
    texts.push_back(std::to_string(number) + "  Text " + std::to_string(number));
  append("kbtext", {{{"TXNR", "10"}, {"TX", "Text 10"}}});
  EXPECT_EQ(list("PRTEXT", 1), std::vector<Lines>({page({texts[0]}, "Weiter mit ENTER ...")}));
  // Appended out of order: the listing follows the text numbers.
  std::vector<tables::Record> rows;
  for (int number = 33; number > 10; --number)
    rows.push_back({{"TXNR", std::to_string(number)}, {"TX", "Text " + std::to_string(number)}});
  append("kbtext", rows);
  EXPECT_EQ(list("PRTEXT", 2),
            std::vector<Lines>({page(Lines(texts.begin(), texts.begin() + 23), "Weiter min ENTER..."),
                                page({texts[23]}, "Weiter mit ENTER ...")}));
}

}  // namespace
}  // namespace frames
