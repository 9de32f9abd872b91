/*
 * Prints stored letters through TXDR and checks the finished sheets row by row. The fixture fills
 * the case table and opens the letter table; letter() appends a record that becomes the current
 * one, which TXDR then prints. The key giving the number of copies is queued before the call.
 * Sheets pile up within a test, so tests that print several times look only at the new ones.
 */
#include <gtest/gtest.h>

#include "letters/letters.h"
#include "letters/letters_testing.h"
#include "print/print_state.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace letters {
namespace {

using Rows = std::vector<std::string>;

// Cases 100 to 105, 101 deleted and 104 missing, in work area 1 by number;
// the stored letters in work area 8.
class StoredLetterPrint : public testing::LetterTest {
 protected:
  StoredLetterPrint() {
    // The first name carries extra blanks: the printed name must still be "Eva Kunde100", with a
    // single one.
    for (int number : {100, 102, 103, 105})
      append("best", {{{"AUFTRNR", number},
                       {"ANSP_ANR", "Frau"},
                       {"ANSP_VNAME", "Eva  "},
                       {"ANSP_NAME", "Kunde" + std::to_string(number)},
                       {"ANSP_STR", "Weg " + std::to_string(number)},
                       {"ANSP_ORT", "12345 Ort"}}});
    // The deleted case lies inside ranges used below, so a series that printed it would show its
    // name.
    append("best", {{{"AUFTRNR", 101}, {"ANSP_NAME", "Geloescht"}}}, true);
    rt::memvars().set("schdat", "1000000");
    tables::DATEI();
    rt::db::select(tables::kStoredTextArea);
    tables::DBaufmachen("txdat", "xtx", "S");
  }

  // A letter in txdat, the current record of work area 8.
  void letter(const std::string& key, const std::string& n1, const std::string& n2, const char* sign = "  ") {
    rt::db::WorkArea& letters = rt::db::area(tables::kStoredTextArea);
    ASSERT_TRUE(letters.appendBlank());
    // The record number keeps the TXNAME of several letters apart. BETRZ2 is left out so that a
    // blank row is seen between two filled ones, and Z1 and Z33 mark the ends of the body.
    for (const auto& [field, value] : tables::Record{{"TXNAME", "B" + std::to_string(letters.recNo())},
                                                     {"ADRSCHL", key},
                                                     {"N1", n1},
                                                     {"N2", n2},
                                                     {"STR", "Hauptstr. 1"},
                                                     {"ORT", "54321 Stadt"},
                                                     {"DATUM", rt::Date::fromYmd(2024, 3, 1)},
                                                     {"KENNZ", sign},
                                                     {"BETRZ", "Betreff"},
                                                     {"BETRZ3", "Betreff 3"},
                                                     {"Z1", "Sehr geehrte"},
                                                     {"Z33", "Schluss"}})
      letters.put(field, value);
    letters.commit();
    letters.unlockAll();
  }

  // Row 13 of each sheet: the addressee's name line.
  Rows names() const {
    Rows lines;
    // Row 13 is the joined client name in a series but N2 in an ordinary letter.
    for (const Rows& sheet : sheets()) lines.push_back(rt::trim(sheet.at(13)));
    return lines;
  }
};

TEST_F(StoredLetterPrint, AnOrdinaryLetterGoesToItsNameLinesWithTheSignAfterTheDate) {
  struct Case {
    const char* sign;
    const char* dateLine;
  };
  for (const Case c : {Case{"  ", "01.03.2024"}, Case{"AB", "01.03.2024/AB"}}) {
    const std::size_t before = sheets().size();
    letter("4711", "Versicherung AG", "Abteilung Leben", c.sign);
    keys().type("1");
    TXDR();
    ASSERT_EQ(sheets().size(), before + 1) << c.sign;
    const Rows sheet = sheets().back();
    // Rows 0 to 61: the 33rd body line stands on row 28 + 33 = 61 and ends the sheet.
    ASSERT_EQ(sheet.size(), 62u);
    EXPECT_EQ(rt::trimRight(sheet[12]), "        Versicherung AG");
    EXPECT_EQ(rt::trimRight(sheet[13]), "        Abteilung Leben");
    EXPECT_EQ(rt::trimRight(sheet[14]), "        Hauptstr. 1");
    EXPECT_EQ(rt::trimRight(sheet[16]), "        54321 Stadt");
    // The date starts at column 65; a sign of two blanks adds nothing, AB adds "/AB".
    EXPECT_EQ(rt::trimRight(sheet[20]), std::string(65, ' ') + c.dateLine);
    EXPECT_EQ(rt::trimRight(sheet[23]), "        Betreff");
    EXPECT_EQ(rt::trimRight(sheet[24]), "");
    EXPECT_EQ(rt::trimRight(sheet[25]), "        Betreff 3");
    EXPECT_EQ(rt::trimRight(sheet[29]), "        Sehr geehrte");
    EXPECT_EQ(rt::trimRight(sheet[61]), "        Schluss");
    EXPECT_EQ(rt::db::selected(), tables::kStoredTextArea);
    EXPECT_FALSE(print::printing());
  }
}

TEST_F(StoredLetterPrint, ASerialLetterGoesToEachCaseOfTheRangeOnceACopy) {
  letter("serie", "   100", "   103");
  // Two copies: the whole range is printed once and then again, not each case twice in a row. Case
  // 101 is deleted and does not appear.
  keys().type("2");
  TXDR();
  EXPECT_EQ(names(),
            (Rows{"Eva Kunde100", "Eva Kunde102", "Eva Kunde103", "Eva Kunde100", "Eva Kunde102", "Eva Kunde103"}));
  EXPECT_EQ(rt::trim(sheets().front().at(12)), "Frau");
  EXPECT_EQ(rt::trim(sheets().front().at(14)), "Weg 100");
  EXPECT_EQ(rt::trim(sheets().front().at(16)), "12345 Ort");
  // The loop stops on the first number above 103; with 104 missing that is 105.
  EXPECT_EQ(rt::db::area(tables::kCaseArea).get("AUFTRNR").num(), 105) << "the case after the last printed";
  EXPECT_EQ(rt::db::selected(), tables::kStoredTextArea);
}

// The letter screen stores keys upper-cased: "SERIE1" is as serial as "serie1".
TEST_F(StoredLetterPrint, TheRangeEndsAtItsLastNumberOrTheTableAndAKeyInAnyCaseMakesASeries) {
  struct Case {
    const char* key;
    const char* first;
    const char* last;
    Rows names;  // row 13 of each sheet
  };
  // The range from 103 to 100 finds its first case but ends before a page. The one from 105 to 999
  // ends with the table. SERI falls short of the prefix SERIE, so N2 itself is printed as a name
  // line.
  const Case cases[] = {
      {"serie", "   103", "   100", {}},
      {"serie1", "   105", "   999", {"Eva Kunde105"}},  // to the end of the table
      {"SERIE1", "   100", "   103", {"Eva Kunde100", "Eva Kunde102", "Eva Kunde103"}},
      {"Serie", "   102", "   102", {"Eva Kunde102"}},
      {"SERI", "   100", "   103", {"103"}},            // an ordinary letter to its name lines
      {"serie", "103   ", "   103", {"Eva Kunde103"}},  // a number at the left of the line names its case too
  };
  for (const Case& c : cases) {
    const std::size_t before = sheets().size();
    letter(c.key, c.first, c.last);
    keys().type("1");
    TXDR();
    const Rows all = names();
    EXPECT_EQ(Rows(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.names) << c.key;
    EXPECT_FALSE(print::printing());
  }
}

TEST_F(StoredLetterPrint, AMissingFirstCasePausesAndPrintsNothing) {
  // Case 104 is missing wherever its number stands in the name line.
  for (const char* first : {"   104", "104   "}) {
    // Case 105 exists and lies in the range, yet the series does not move on to it: the first
    // number itself must be found.
    letter("serie", first, "   105");
    std::string shown;
    // Two copies are asked for, but only one key is queued to end the pause.
    keys().type("2").look([&] { shown = screenLine(1); }).hesitate().type(" ");
    TXDR();
    EXPECT_EQ(shown, "Achtung!!! Auftrags-Nr -von- nicht vorhanden ... ENTER") << first;
    EXPECT_TRUE(keys().scriptDone()) << "one pause, not one a copy";
    EXPECT_TRUE(sheets().empty());
    EXPECT_FALSE(print::printing());
    EXPECT_EQ(rt::db::selected(), tables::kStoredTextArea);
  }
}

}  // namespace
}  // namespace letters
