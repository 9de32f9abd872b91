/*
 * Tests the printed questionnaire at two levels: single items by where they land on the screen,
 * and whole sheets by the rows rebuilt from the recorder. The fixture stores one case and opens
 * its table, so StatistikSDr finds a current record in work area 1. The last tests make the
 * printer port fail, answer the prompt by script and look at what is left on the recorder and the
 * screen.
 */
#include <gtest/gtest.h>

#include <map>

#include "print/print_state.h"
#include "questionnaire/questionnaire.h"
#include "questionnaire/questionnaire_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/workareas.h"

namespace questionnaire {
namespace {

using namespace rt::literals;

// A printed row: texts at their columns, blanks between.
std::string row(std::initializer_list<std::pair<std::size_t, std::string_view>> items) {
  std::string line;
  for (const auto& [column, text] : items) {
    // Pads up to the next column, but would also cut a text reaching beyond it, so items must come
    // in ascending columns and not overlap.
    line.resize(column, ' ');
    line += text;
  }
  return line;
}

class SheetPrint : public testing::QuestionnaireTest {
 protected:
  SheetPrint() {
    // 10.03.2024 is a Sunday, which the full sheet's last row expects as "Sonntag".
    append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Meier"}, {"GESTORBEN", rt::Date::fromYmd(2024, 3, 10)}}});
    openTable("best");
  }
};

TEST_F(SheetPrint, KreuzDrPutsItsItemInItsSlotAndStartsARowAtTheLeft) {
  struct Case {
    int step;
    int slot;
    int answer;
    int row;
    int column;
    const char* printed;
  };
  // The item's value is its slot plus 1, so {7, 2, 1} compares value 3 with answer 1 and prints
  // "o". In {14, 7, 8}, slot 7 folds to 3, giving column 10 + 14 * 3 = 52, and value 8 matches the
  // answer. The two cases at column 10 expect row 3, one below the row passed in.
  const Case cases[] = {
      {7, 0, 1, 3, 10, "x Eins"},  {7, 2, 1, 2, 24, "o Eins"},  {7, 7, 8, 2, 59, "x Eins"},
      {14, 1, 2, 2, 24, "x Eins"}, {14, 3, 0, 2, 52, "o Eins"}, {14, 4, 5, 3, 10, "x Eins"},
      {14, 7, 8, 2, 52, "x Eins"},
  };
  for (const Case& c : cases) {
    // No printer is on, so the item goes to the screen; clearing it keeps earlier cases from
    // showing in the compared row.
    console_.console().clear();
    EXPECT_EQ(KreuzDr(2, c.step, c.slot, c.answer, "Eins", c.slot + 1), c.row) << c.step << "/" << c.slot;
    EXPECT_EQ(screenLine(c.row), std::string(std::size_t(c.column), ' ') + c.printed) << c.step << "/" << c.slot;
  }
}

TEST_F(SheetPrint, TheSheetTicksEachAnswerAndEndsWithTheCase) {
  // The digits tick nothing among the branches, then the third blank item, "Neukunde",
  // "Trauerhaus", "geklingelt", "sonstiges" and "keinAnr/bekannt". Times are hours with minutes as
  // decimals, so 9.3 prints as 9.30.
  StatistikSDr(
      testing::answers("0351244", 9.3, 10.15, rt::Date::fromYmd(2016, 3, 3), "Wohnzimmer", "Nachbarin", "Grabstein"));
  std::map<int, std::string> sheet = {
      {30, row({{10, "Eine persönliche Frage an die Angehörigen"_cp850}})},
      // The installation's branches (the sample firm's three), then digits.
      {31, row({{10, "o LI"},
                {17, "o KE"},
                {24, "o HA"},
                {31, "o 4"},
                {38, "o 5"},
                {45, "o 6"},
                {52, "o 7"},
                {59, "o sonst."}})},
      {32,
       row({{10, "o  "}, {17, "o  "}, {24, "x  "}, {31, "o  "}, {38, "o  "}, {45, "o  "}, {52, "o  "}, {59, "o  "}})},
      {34, row({{10, "o Behörde"_cp850}, {24, "o Vorvertr."}, {38, "o Empf."}, {52, "o Hausdiraderer"}})},
      {35, row({{10, "x Neukunde"}})},
      {37, row({{10, "Gespr.zeit: "}, {24, "von:  9.30"}, {38, "bis: 10.15"}, {52, "Dat.: 03.03.2016"}})},
      {39, row({{10, "Gespr.ort: "}, {24, "x Trauerhaus"}, {38, "o Zentrale"}, {52, "o Filiale"}})},
      {40, row({{52, "Wohnzimmer"}})},
      {42, row({{10, "Das Gespräch ist zustande gekommen, weil der Kunde"_cp850}})},
      {43, row({{10, "o angerufen"}, {24, "x geklingelt"}, {38, "o KH/Heim"}, {52, "o Fil.besetzt"}})},
      {44, row({{24, "Nachbarin"}})},
      {46, row({{10, "Wie wurden Sie auf uns aufmerksam?"}})},
      {47, row({{10, "o Internet"}, {24, "o Tageszeit."}, {38, "o Wochenanz."}, {52, "x sonstiges"}})},
      {48, row({{10, "o Filialnähe"_cp850}, {24, "o V-Karte"}, {38, "o Örtliches"_cp850}, {52, "o Gelbe Seiten"}})},
      {49, row({{52, "Grabstein"}})},
      {51, row({{10, "Wo haben Sie unsere Telefonnummer gefunden?"}})},
      {52, row({{10, "o Internet"}, {24, "o Tageszeit."}, {38, "o Wochenanz."}, {52, "x keinAnr/bekannt"}})},
      {53, row({{10, "o Filialnähe"_cp850}, {24, "o V-Karte"}, {38, "o Örtliches"_cp850}, {52, "o Gelbe Seiten"}})},
      {56, row({{10, "Name: Meier"}, {38, "Nr.:   4711"}})},
      {58, row({{10, "Tag.: Sonntag"}, {38, "Datum: 10.03.2024"}})},
  };
  const std::vector<std::string> printed = printedRows();
  ASSERT_EQ(printed.size(), 59u);
  // Looking up a row absent from the map yields an empty string, so the rows not listed are
  // checked to be blank as well.
  for (int r = 0; r < 59; ++r) EXPECT_EQ(printed[std::size_t(r)], sheet[r]) << "row " << r;
  EXPECT_EQ(recorder_->lineBytes().back(), '\f');
  EXPECT_EQ(recorder_->jobs().size(), 1u);
}

TEST_F(SheetPrint, WithoutADateOfDeathOrACaseTheSheetEndsWithTheNameRow) {
  struct Case {
    const char* name;
    bool atEnd;
    std::string nameRow;
  };
  // Past the last record the fields read as blank, so the name is empty, the number 0 and the date
  // of death empty too.
  const Case cases[] = {
      {"no date of death", false, row({{10, "Name: Otto"}, {38, "Nr.:     12"}})},
      {"end of the table", true, row({{10, "Name: "}, {38, "Nr.:      0"}})},
  };
  // The fixture already has the table open, so it is closed before the new record is added. Number
  // 12 sorts before Meier's 4711, which makes Otto the current record after openTable.
  rt::db::closeAll();
  append("best", {{{"AUFTRNR", 12.0}, {"NAME", "Otto"}}});
  openTable("best");
  for (const Case& c : cases) {
    if (c.atEnd) {
      rt::db::area(1).goBottom();
      rt::db::area(1).skip();
    }
    StatistikSDr({});
    const std::vector<std::string> printed = printedRows();
    // Rows 0 to 56 make 57; a date row would have stretched the sheet to 59.
    ASSERT_EQ(printed.size(), 57u) << c.name;
    EXPECT_EQ(printed[56], c.nameRow) << c.name;
  }
}

TEST_F(SheetPrint, APrinterGivenUpAtPrintsNothingAnywhere) {
  // The port is not ready from the start and the scripted "A" gives up, so not even an empty job
  // may be recorded.
  recorder_->setPortReady(false);
  console_.hesitate().type("A");
  StatistikSDr(testing::answers("0050000"));
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_TRUE(recorder_->jobs().empty());
  // "Neukunde" is a caption of every sheet, whatever the answers, so finding it would mean that
  // the sheet had gone to the screen instead.
  for (int r = 0; r < 25; ++r) EXPECT_EQ(screenLine(r).find("Neukunde"), std::string::npos) << r;
}

TEST_F(SheetPrint, APrinterGivenUpGivesTheScreenItsOutputBack) {
  recorder_->setPortFails(true);
  console_.hesitate().type("N");
  StatistikSDr(testing::answers("0050000"));
  EXPECT_TRUE(console_.scriptDone());
  // Giving up must also end the printing state; otherwise the next Sage would still go to the
  // printer and row 2 would stay empty.
  EXPECT_FALSE(print::printing());
  print::Sage(2, 0, "Bildschirm");
  EXPECT_EQ(screenLine(2), "Bildschirm");
}

}  // namespace
}  // namespace questionnaire
