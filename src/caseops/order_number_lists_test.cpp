#include <gtest/gtest.h>

#include "caseops/caseops.h"
#include "caseops/caseops_testing.h"
#include "rt/console/keys.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"

namespace caseops {
namespace {

using namespace rt::literals;
using rt::console::key::Enter;
using rt::console::key::Esc;
using Texts = std::vector<std::string>;

// Four cases in the case-number order, the clients of two named like the
// deceased of others.
class OrderNumberLists : public testing::CaseOpsTest {
 protected:
  OrderNumberLists() {
    append("best", {
                       {{"AUFTRNR", 4712.0}, {"VORNAME", "Karl"}, {"NAME", "Keller"}, {"ANSP_NAME", "Müller"_cp850}},
                       {{"AUFTRNR", 4711.0},
                        {"VORNAME", "Hans"},
                        {"NAME", "Müller"_cp850},
                        {"ANSP_VNAME", "Erna"},
                        {"ANSP_NAME", "Weber"}},
                       {{"AUFTRNR", 4714.0}, {"VORNAME", "Otto"}, {"NAME", "Schulz"}},
                       {{"AUFTRNR", 4713.0}, {"VORNAME", "Eva"}, {"NAME", "von Mülheim"_cp850}},
                   });
    openCases();
  }

  // Screen cells in the console's code page, without trailing blanks.
  std::string cells(int row, int column, int width) const {
    std::string text;
    for (int i = 0; i < width; ++i) text += static_cast<char>(screen().at(row, column + i).character);
    return rt::trimRight(text);
  }
  // The list text at a row.
  std::string listed(int row) const { return cells(row, 5, 50); }
  Texts listed(int first, int last) const {
    Texts texts;
    for (int row = first; row <= last; ++row) texts.push_back(listed(row));
    return texts;
  }
  const rt::console::Screen& screen() const { return rt::console::console().screen(); }

  // What a list leaves behind for the prompt.
  void expectPromptBlank() {
    EXPECT_EQ(rt::memvars().text("auf"), "      ");
    EXPECT_EQ(rt::memvars().text("nr"), "      ");
    EXPECT_EQ(rt::db::selected(), 1);
  }

  // H with the letters (UTF-8) and the choice typed, Enter at each page
  // wait; its list rows 9 to 12.
  Texts search(std::string_view letters, std::string_view choice, int waits = 0) {
    rt::db::select(5);
    // A search begins after the last list is read.
    console_.hesitate().type(letters).press(Enter);
    // A letter answers by itself; Enter leaves the choice blank.
    if (choice.empty())
      console_.press(Enter);
    else
      console_.type(choice);
    // The page waits come after the list is read, not with the answer.
    if (waits > 0) console_.hesitate().press(Enter, waits);
    H();
    EXPECT_TRUE(console_.scriptDone()) << letters;
    expectPromptBlank();
    return listed(9, 12);
  }

  // Without a first name the name follows the number's two blanks.
  static std::string line(const char* number, std::string_view first, std::string_view name) {
    return std::string(number) + "  " + (first.empty() ? "" : std::string(first) + " ") + std::string(name);
  }
};

TEST_F(OrderNumberLists, TheLetterSearchFindsTheLettersAnywhereInTheNameCaseSensitively) {
  const std::string none = "     0";
  const std::string mueller = line("  4711", "Hans", "Müller"_cp850);
  const std::string muelheim = line("  4713", "Eva", "von Mülheim"_cp850);
  const std::string keller = line("  4712", "Karl", "Keller");
  struct Case {
    const char* letters;
    const char* choice;
    Texts shown;
  };
  const Case cases[] = {
      {"mül", "", {none, "", "", ""}},
      {"Mül", "", {mueller, muelheim, "", ""}},
      {"ller", "v", {mueller, keller, "", ""}},
      {" Mül", "", {muelheim, "", "", ""}},
      {"Mül", "A", {mueller, muelheim, "", ""}},
      {"Mül", "a", {line("  4712", "", "Müller"_cp850), "", "", ""}},
      {"Web", "a", {line("  4711", "Erna", "Weber"), "", "", ""}},
      {"", "", {mueller, keller, muelheim, line("  4714", "Otto", "Schulz")}},
  };
  for (const Case& c : cases) EXPECT_EQ(search(c.letters, c.choice), c.shown) << c.letters;
  EXPECT_TRUE(rt::db::area(1).eof()) << "left at the end";
}

TEST_F(OrderNumberLists, ThirteenMatchesFillAPageAndTheFourteenthStartsTheNext) {
  std::vector<tables::Record> meier;
  for (int i = 1; i <= 10; ++i) meier.push_back({{"AUFTRNR", 100.0 + i}, {"NAME", "Meier"}});
  rt::db::closeAll();
  append("best", meier);
  openCases();
  // With Müller, Keller and von Mülheim thirteen hold an e: one page, no wait.
  EXPECT_EQ(search("e", "").front(), line("   101", "", "Meier"));
  EXPECT_EQ(listed(21), line("  4713", "Eva", "von Mülheim"_cp850));

  rt::db::closeAll();
  append("best", {{{"AUFTRNR", 300.0}, {"NAME", "Meierhof"}}});
  openCases();
  EXPECT_EQ(search("e", "v", 1), Texts({line("  4713", "Eva", "von Mülheim"_cp850), "", "", ""}));
  EXPECT_EQ(cells(7, 26, 5), "e");
  EXPECT_EQ(cells(7, 45, 1), "") << "the choice is not shown again";
}

TEST_F(OrderNumberLists, TheLastTenStartWithTheHighestNumber) {
  rt::db::select(3);
  H10();
  expectPromptBlank();
  EXPECT_EQ(listed(7, 11), Texts({line("  4714", "Otto", "Schulz"), line("  4713", "Eva", "von Mülheim"_cp850),
                                  line("  4712", "Karl", "Keller"), line("  4711", "Hans", "Müller"_cp850), ""}));
  EXPECT_EQ(screen().at(17, 3).character, static_cast<unsigned char>("└"_cp850[0]));
  EXPECT_TRUE(console_.scriptDone()) << "no wait";
}

TEST_F(OrderNumberLists, WithTheContractsOpenTheListsShowContracts) {
  rt::db::closeAll();
  append("vbest", {{{"AUFTRNR", 815.0}, {"VORNAME", "Ida"}, {"NAME", "Kranz"}}});
  openCases(true);
  H10();
  EXPECT_EQ(listed(7, 8), Texts({line("   815", "Ida", "Kranz"), ""}));
  EXPECT_EQ(search("Kr", ""), Texts({line("   815", "Ida", "Kranz"), "", "", ""}));
}

TEST_F(OrderNumberLists, ThePromptAsksUntilANumberOrAnExclamationMark) {
  struct Case {
    const char* typed;
    std::size_t width;
    const char* list;    // which list the typed text ran
    const char* answer;  // "!": the user left
  };
  const Case cases[] = {
      {"h", 6, "H", "!"},
      {"H", 6, "H", "!"},
      {"h10abc", 6, "H10", "!"},
      {"H10", 6, "H10", "!"},
      {"h1", 6, "", "!"},
      {"hh", 6, "", "!"},
      {"!", 6, "", "!"},
      {"0", 6, "", "!"},
      {"1", 6, "", "     1"},
      {"999999", 6, "", "999999"},
      {"1000000", 7, "", "!"},
      {"  4711", 6, "", "  4711"},
      // Typed from the left, the number comes back right-aligned for the seek.
      {"4711", 6, "", "  4711"},
  };
  for (const Case& c : cases) {
    rt::console::console().clear();
    rt::memvars().set("nr", std::string(c.width, ' '));
    console_.type(c.typed).press(Enter);
    if (std::string_view(c.list) == "H") console_.press(Esc);
    const bool left = std::string_view(c.answer) == "!";
    if (left && std::string_view(c.typed) != "!") console_.type("!").press(Enter);
    const std::string answer = askRecordNumber(2, 0);
    const std::string ran = listed(7).starts_with("Buchstaben-Folge") ? "H"
                            : listed(7).starts_with("  4714")         ? "H10"
                                                                      : "";
    EXPECT_EQ(ran, c.list) << c.typed;
    EXPECT_EQ(left ? answer.substr(0, 1) : answer, c.answer) << c.typed;
    EXPECT_TRUE(console_.scriptDone()) << c.typed;
  }
  EXPECT_EQ(screenLine(2), "Auftr-Nr       4711");

  // Esc leaves the prompt as F10 does, at either prompt, once the number typed is dropped.
  for (bool full : {false, true}) {
    rt::memvars().set(full ? "auf" : "nr", std::string(6, ' '));
    console_.type("47").press(Esc).type("j");
    EXPECT_TRUE((full ? askOrderNumber() : askRecordNumber(2, 0)).starts_with("!")) << full;
    EXPECT_TRUE(console_.scriptDone()) << full;
  }
}

TEST_F(OrderNumberLists, TheFullScreenPromptWaitsAfterAListAndHandsTheNumberOn) {
  for (int hintTop : {8, 12}) {
    rt::console::console().clear();
    rt::memvars().set("auf", "      ");
    rt::db::select(3);
    console_.type("h10").press(Enter).press(Enter).type("4711").press(Enter);
    EXPECT_EQ(askOrderNumber(hintTop), "  4711");
    EXPECT_TRUE(console_.scriptDone()) << "the wait after the list";
    EXPECT_EQ(rt::memvars().text("auf"), "  4711");
    EXPECT_EQ(rt::memvars().text("nr"), "  4711");
    EXPECT_EQ(rt::db::selected(), 1);
    EXPECT_EQ(cells(4, 0, 1), "╚"_cp850) << "the corners of the head";
    EXPECT_EQ(cells(4, 79, 1), "╝"_cp850);
    EXPECT_EQ(screenLine(6), std::string(19, ' ') + "Bitte Auftr-Nr eingeben :  4711");
    EXPECT_EQ(screenLine(hintTop + 1), std::string(15, ' ') + "│   F10-Taste = zurück zur Übersicht    │");
  }
}

}  // namespace
}  // namespace caseops
