#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/console/keys.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "textmode/invoicing/invoicing_testing.h"

namespace invoicing {
namespace {

using rt::console::key::Enter;
using rt::console::key::f;

class Editor : public testing::InvoicingTest {
 protected:
  // Lines "Zeile 1" to "Zeile n" of article 1500 in section I of case 4711.
  void storedLines(int count) {
    emptyTable("auftr");
    std::vector<tables::Record> rows;
    for (int n = 1; n <= count; ++n)
      rows.push_back({{"ZUGR_Z_ST", "1500"},
                      {"BEZEICH", "Zeile " + std::to_string(n)},
                      {"BETRAGEU", static_cast<double>(n)},
                      {"BETRAG", 2.0 * n},
                      {"KENNZ", "1"},
                      {"MWST_SCHL", "2"},
                      {"RN", " "},
                      {"ZEILE", rt::formatNumber(n, 2, 0)}});
    addLines(rows);
  }

  // The section's lines as "article:text", in line order.
  std::string section() {
    std::string text;
    for (const std::string& row : sectionRows()) {
      std::vector<std::string> parts;
      for (std::size_t from = 0, bar; from <= row.size(); from = bar + 1) {
        bar = row.find('|', from);
        if (bar == std::string::npos) bar = row.size();
        parts.push_back(row.substr(from, bar - from));
      }
      text += (text.empty() ? "" : ",") + parts[3] + ":" + parts[4];
    }
    return text;
  }

  std::vector<std::string> seen;
  void keep(int row) {
    console_.look([this, row] { seen.push_back(shown(row)); });
  }
};

TEST_F(Editor, LineCommands) {
  struct Case {
    const char* name;
    int lines;
    const char* keys;
    const char* stored;
  };
  const std::string three = "1500:Zeile 1,1500:Zeile 2,1500:Zeile 3";
  const Case cases[] = {
      {"change 0", 3, "ä\r0\rende\r", three.c_str()},
      {"delete blanks", 3, "l\r  \rende\r", three.c_str()},
      {"insert ab", 3, "e\rab\rende\r", three.c_str()},
      {"delete count + 1", 3, "l\r4\rende\r", three.c_str()},
      {"delete first", 3, "l\r1\rende\r", "1500:Zeile 2,1500:Zeile 3"},
      {"delete last", 3, "l\r3\rende\r", "1500:Zeile 1,1500:Zeile 2"},
      {"delete twice by Enter", 3, "l\r1\r\r1\rende\r", "1500:Zeile 3"},
      {"insert after 2", 3, "e\r2\r1000\rjende\r", "1500:Zeile 1,1500:Zeile 2,1000:Sarg Eiche,1500:Zeile 3"},
      {"insert after the last", 3, "e\r3\r1000\rjende\r", "1500:Zeile 1,1500:Zeile 2,1500:Zeile 3,1000:Sarg Eiche"},
      {"preload once", 3, "ä\r2\r\rj1500\rjende\r", "1500:Zeile 1,1500:Zeile 2,1500:Zeile 3,1500:Blumen"},
      {"preload after an unknown article", 3, "ä\r2\r9999\r1000\rjende\r", "1500:Zeile 1,1000:Zeile 2,1500:Zeile 3"},
      {"insertion left empty", 3, "e\r1\rende\r", three.c_str()},
      {"insertion left empty, then a change", 3, "e\r1\rä\r3\r\rjende\r", three.c_str()},
  };
  for (const Case& c : cases) {
    storedLines(c.lines);
    runMenu("PRRECH", "3", std::string(kCase) + c.keys);
    EXPECT_TRUE(console_.scriptDone()) << c.name;
    EXPECT_EQ(section(), c.stored) << c.name;
  }
}

// Ended by Enter like every entry, a two-digit line number is not taken
// before it, and its Enter does not repeat the command.
TEST_F(Editor, ALineNumberWaitsForEnter) {
  storedLines(15);
  runMenu("PRRECH", "3", std::string(kCase) + "l\r14\rende\r");
  EXPECT_TRUE(console_.scriptDone());
  std::string expected;
  for (int n = 1; n <= 15; ++n)
    if (n != 14) expected += (expected.empty() ? "" : ",") + std::string("1500:Zeile ") + std::to_string(n);
  EXPECT_EQ(section(), expected);
}

// The list of an article group stands in a box whose borders its last
// pause keeps, as the pause between its pages does.
TEST_F(Editor, TheGroupListsPauseKeepsTheBoxBorders) {
  storedLines(1);
  std::vector<std::string> rows;
  console_.type(kCase).type("g\r ");
  console_.look([&] {
    for (int row = 6; row <= 19; ++row)
      if (shown(row).find("Weiter") != std::string::npos) rows.push_back(shown(row));
  });
  console_.hesitate().press(rt::console::key::Enter).type("ende\r");
  runMenu("PRRECH", "3", "");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rows, std::vector<std::string>{"   │ Weiter mit ENTER ...                                    │"});
}

TEST_F(Editor, AFullTableTakesNoMoreLines) {
  storedLines(27);
  seen.clear();
  // The deletion shows the first page again, and the last after a key.
  // The Enter right after the case's "j" goes with it; the next one is the command's.
  console_.type(kCase).type("\r\rl\r27\r\r");
  console_.type("1000\r").type("j");
  console_.type("1000\r");
  keep(22);
  console_.type("e\r5\r");
  keep(22);
  console_.type("ende\r");
  runMenu("PRRECH", "3", "");
  std::string expected;
  for (int n = 1; n <= 26; ++n) expected += (n > 1 ? "," : "") + std::string("1500:Zeile ") + std::to_string(n);
  EXPECT_EQ(section(), expected + ",1000:Sarg Eiche");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "       Höchstens 27 Zeilen.");
  EXPECT_EQ(seen[1], "e      Höchstens 27 Zeilen.");
}

}  // namespace
}  // namespace invoicing
