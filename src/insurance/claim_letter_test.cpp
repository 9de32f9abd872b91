/*
 * Checks the claim letters and their envelopes through the claims dialog: the fixture puts two
 * insurer lines into one case, presses the keys a user would press and reads what a recording
 * printer received. With cLPT set to LPTA the output is read as documents, pages and placed texts;
 * the printer kind tests leave cLPT alone and read raw bytes and jobs. The answer to a question
 * that comes up during the run, such as the number of envelopes, is handed over before the dialog
 * starts. The last test calls the choice of the office footer directly, without a dialog.
 */
#include "insurance/internal/claim_letter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "insurance/insurance_testing.h"
#include "insurance/internal/claims_dialog.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/gui/gui.h"
#include "tables/work_areas.h"

namespace insurance {
namespace {

using namespace rt::literals;
using rt::gui::alt;
using rt::gui::fKey;
using Rows = std::vector<std::string>;

const std::string kEsc = "\x1b";

// Case 4711 with a registered letter to a second name line paid to the
// contact's bank (line 1) and a cheque letter (line 2); printer codes of both
// kinds, one row and one column ten units apart, the envelope address at
// row 20, column 50.
class ClaimLetterTest : public testing::InsuranceTest {
 protected:
  ClaimLetterTest() {
    addLines({{{"BB", "1"},
               {"VERSKZ", "KNAPP"},
               {"NAME1", "Knappschaft Bahn-See"},
               {"NAME2", "Abteilung Sterbegeld"},
               {"STRASSE", "Pieperstr. 14"},
               {"PLZ_ORT", "44789 Bochum"},
               {"ERF_DATUM", rt::Date::fromYmd(2024, 3, 1)},
               {"ANL1", "1 Vollmacht"},
               {"KENNZAB", "A"},
               {"EINSCHR", "X"}},
              {{"BB", "2"},
               {"VERSKZ", "ALLI"},
               {"NAME1", "Allianz Leben"},
               {"STRASSE", "Reinsburgstr. 19"},
               {"PLZ_ORT", "70178 Stuttgart"},
               {"ERF_DATUM", rt::Date::fromYmd(2024, 3, 1)},
               {"KENNZAB", "B"}}});
    // The codes are stored without their escape character. The line printer test expects it in
    // front, so HP12P has to come out as kEsc followed by (s3B.
    change("drubef", {{"HP12P", "(s3B"},
                      {"HPNORM", "(s0B"},
                      {"HPRES5", "000000010010"},
                      {"EP12P", "E"},
                      {"EPNORM", "F"},
                      {"EPRES5", "000000010010"}});
    change("mwstdat", {{"F14", "20,50"}});
  }

  // Overwrites fields of the first record only, so it suits tables whose first record holds the
  // values wanted. It borrows a free work area and closes it again, which leaves the areas the
  // program itself uses untouched.
  void change(std::string_view table, const tables::Record& fields) {
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table)));
    area.goTop();
    EXPECT_TRUE(area.lock());
    for (const auto& [field, value] : fields) area.put(field, value);
    area.commit();
    area.close();
  }

  // Prints the letter of `line` (0: all letters) and answers the envelope question.
  void print(int line, const char* envelopes) {
    // Each call is a full round from opening the case to closing the work areas, so a test may
    // print several times in a row without one run's open tables reaching the next.
    openCase();
    EXPECT_TRUE(claims(
        [&](ClaimsDialog& dialog) {
          if (line > 0) goToLine(dialog, line);
          press(dialog, alt(line > 0 ? 'D' : 'A'));
          // F10 leaves without the question that Esc would bring up, so no further answer has to
          // be prepared.
          press(dialog, fKey(10));
        },
        {envelopesAnswered(envelopes)}));
    rt::db::closeAll();
  }
  // The envelope question answered with the number typed over the one offered.
  static Later::value_type envelopesAnswered(const char* envelopes) {
    // The number offered is selected first so that the typing replaces it instead of adding to it.
    // An empty string stands for pressing Delete on the selection, which leaves the field blank, a
    // case of its own beside "0".
    return {"modalDialog", [envelopes](QWidget& box) {
              auto* entry = rt::gui::testing::find<rt::gui::EntryField>(box, "entry");
              ASSERT_NE(entry, nullptr);
              entry->selectAll();
              if (*envelopes == '\0')
                press(box, rt::gui::kDelete);
              else
                rt::gui::testing::type(box, envelopes);
              press(box, rt::gui::kEnter);
            }};
  }
  // Whether a letter handed to the printer holds the text.
  bool printedLetterHolds(std::string_view text) const {
    for (const auto& document : recorder_->documents()) {
      // A document that did not reach its end is no printed letter, even if texts were recorded
      // for it before the printer failed.
      if (document.state != rt::printer::RecordingPrinter::Document::State::Ended) continue;
      for (const auto& page : document.pages)
        for (const auto& shown : page.texts)
          if (shown.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // The texts of the first page as "row,column text [font]", rows and
  // columns counted from the letter date at row 12, column 55.
  Rows page(std::size_t document = 0) const {
    // A missing document or page makes at() throw, which fails the test instead of reading past
    // the end.
    const auto& pages = recorder_->documents().at(document).pages;
    const auto& texts = pages.at(0).texts;
    // This is the ERF_DATUM of both fixture lines as the letter writes it; if the date changes
    // there, it must change here too.
    const auto date = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "01.03.2024"; });
    EXPECT_NE(date, texts.end());
    Rows shown;
    for (const auto& text : texts) {
      // y grows up the page, so a text above the date has the larger y and the smaller row: 20
      // units higher gives 12 - 2 = 10. x grows to the right, and 470 units left of the date give
      // column 55 - 47 = 8. Rounding absorbs small offsets from the grid.
      const long row = 12 + std::lround((date->at.y - text.at.y) / 10.0);
      const long column = 55 + std::lround((text.at.x - date->at.x) / 10.0);
      std::string font = text.font.find("Fett") != std::string::npos ? " [fett]" : "";
      // Only trailing blanks go, so leading ones that shift a text to the right stay visible. A
      // text of nothing but blanks shrinks to its bare position, as in "33,7".
      const std::string words = rt::trimRight(text.text);
      shown.push_back(std::to_string(row) + "," + std::to_string(column) + (words.empty() ? "" : " " + words) + font);
    }
    return shown;
  }
};

TEST_F(ClaimLetterTest, TheAddressBlockFollowsTheRegisteredMarkAndTheSecondNameLine) {
  rt::memvars().set("cLPT", "LPTA");
  print(1, "0");
  print(2, "0");
  ASSERT_EQ(recorder_->documents().size(), 2u);
  const Rows first = page(0);
  const Rows second = page(1);
  // Texts are compared in the order they were recorded. The mark in row 8 moves the name to row 10
  // and the second name line takes row 11, so the street lands in row 12, the row of the date.
  // Without both, the name starts in row 8 and the town is reached in row 11. Either way one row
  // stays free before the town.
  const Rows firstAddress(first.begin(), first.begin() + 5);
  EXPECT_EQ(firstAddress, (Rows{"8,8 EINSCHREIBEN", "10,8 Knappschaft Bahn-See", "11,8 Abteilung Sterbegeld",
                                "12,8 Pieperstr. 14", "12,55 01.03.2024"}));
  EXPECT_EQ(first[5], "14,8 44789 Bochum");
  EXPECT_EQ(Rows(second.begin(), second.begin() + 3),
            (Rows{"8,8 Allianz Leben", "9,8 Reinsburgstr. 19", "11,8 70178 Stuttgart"}));
}

TEST_F(ClaimLetterTest, ThePaymentRouteChoosesBankDetailsOrTheBoldChequeNotice) {
  rt::memvars().set("cLPT", "LPTA");
  print(1, "0");
  print(2, "0");
  const Rows byBank = page(0);
  const Rows byCheque = page(1);
  // Cuts out the rows from the given one to the last. A start that is not found gives an empty
  // list and so a failed comparison, and anything extra printed further down fails it too.
  const auto from = [](const Rows& rows, const char* start) {
    return Rows(std::find(rows.begin(), rows.end(), start), rows.end());
  };
  // The case number fills six places, so 4711 has two blanks of its own after the one page() puts
  // behind the position. The five enclosure rows 32 to 36 are printed even where only ANL1 is
  // filled, which explains the bare positions; the contact and bank block runs beside and below
  // them in column 39.
  EXPECT_EQ(from(byBank, "17,14 Anna Meyer"), (Rows{"17,14 Anna Meyer",
                                                    "17,55   4711",
                                                    "26,46 Meyer /   4711",
                                                    "29,17 Herzversagen",
                                                    "32,7 1 Vollmacht",
                                                    "32,39 Tochter",
                                                    "33,7",
                                                    "33,39 Frau",
                                                    "34,7",
                                                    "34,39 Eva Schulz",
                                                    "35,7",
                                                    "35,39 Lindenweg 4",
                                                    "36,7",
                                                    "36,39 12345 Kestorf",
                                                    "37,39 Bankverbindung:",
                                                    "38,39 Sparkasse Kestorf",
                                                    "39,39 BLZ:  25050000",
                                                    "40,39 KTO:  123456",
                                                    "47,35 Anna Meyer",
                                                    "61,7 37520 Kestorf, Hauptstraße 21"_cp850.data(),
                                                    "62,7 Telefon (05522) 3115"}));
  // The notice begins in row 38, where the other letter has its bank details, and only its rows
  // are bold. The signature and the footer keep rows 47, 61 and 62 on both routes.
  EXPECT_EQ(
      from(byCheque, "38,39 S C H E C K S  senden Sie  B I T T E [fett]"),
      (Rows{"38,39 S C H E C K S  senden Sie  B I T T E [fett]", "39,39 N U R an unsere H A U P T-Anschrift: [fett]",
            "41,39           Kirchstraße 14 [fett]"_cp850.data(), "43,39 3 7 4 1 2   Q u e l l b r u n n [fett]",
            "47,35 Anna Meyer", "61,7 37520 Kestorf, Hauptstraße 21"_cp850.data(), "62,7 Telefon (05522) 3115"}));
}

TEST_F(ClaimLetterTest, TheLinePrinterFramesTheNoticeWithTheKindsControlStrings) {
  const struct {
    const char* kind;
    std::string bold, normal;
  } kinds[] = {{"HP", kEsc + "(s3B", kEsc + "(s0B"}, {"ep", kEsc + "E", kEsc + "F"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    rt::memvars().set("cDrucker", k.kind);
    // The recorder goes on collecting through the loop, so the length before printing marks where
    // this letter's bytes begin. Without the cut the checks would search the earlier letter as
    // well.
    const std::size_t sent = recorder_->lineBytes().size();
    print(2, "0");
    const std::string bytes = recorder_->lineBytes().substr(sent);
    EXPECT_NE(bytes.find(k.bold + "S C H E C K S  senden Sie  B I T T E" + k.normal), std::string::npos);
    // The normal code has to stand directly before the signature, otherwise the bold type of the
    // notice would run on into it.
    EXPECT_NE(bytes.find(k.normal + "Anna Meyer"), std::string::npos);
    EXPECT_EQ(bytes.back(), '\f');
    // Set as "ep", the kind must read "EP" afterwards: the run changes the shared variable itself,
    // not just a copy of its own.
    EXPECT_EQ(rt::memvars().text("cDrucker"), rt::upper(k.kind));
  }
}

TEST_F(ClaimLetterTest, TheEnvelopesComeAfterTheLettersAsTheUserAsks) {
  // The answer does not set how many envelopes come out: 3, 2 and -1 each give one per line, two
  // in all. With -1 the first address line moves from row 20 to row 12, while 0 and an emptied
  // field print none. The HP kind turns the page, the EP kind does not.
  const struct {
    const char* kind;
    const char* answer;
    int row;  // of the first address line; -1 none printed
    bool turned;
  } cases[] = {
      {"HP", "3", 20, true}, {"HP", "-1", 12, true}, {"HP", "0", -1, false},
      {"HP", "", -1, false}, {"EP", "2", 20, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.answer);
    rt::memvars().set("cDrucker", c.kind);
    const std::size_t jobs = recorder_->jobs().size();
    print(0, c.answer);
    const auto& all = recorder_->jobs();
    // One job a letter, then one of envelopes.
    ASSERT_EQ(all.size() - jobs, c.row < 0 ? 2u : 3u);
    if (c.row < 0) continue;
    const std::string envelopes = all.back().bytes;
    // A turned job has to open with the turning code and also hold the one that turns back, so
    // that the next job does not inherit the sideways page.
    EXPECT_EQ(envelopes.starts_with(kEsc + "&l1O"), c.turned);
    EXPECT_EQ(envelopes.find(kEsc + "&l0O") != std::string::npos, c.turned);
    const std::string firstRow = std::string(static_cast<std::size_t>(c.row), '\n');
    // Keeping only line feeds and form feeds checks the rows apart from the texts. For row 20 the
    // first envelope has 20 + 4 feeds and the second 20 + 3, the free row before the town
    // included, and each ends with a form feed.
    std::string lines;
    for (char ch : envelopes)
      if (ch == '\n' || ch == '\f') lines += ch;
    // Two envelopes, each on a sheet of its own: the second name line
    // takes a row of the first, none of the second.
    EXPECT_EQ(lines, firstRow + "\n\n\n\n\f" + firstRow + "\n\n\n\f");
    EXPECT_NE(envelopes.find(std::string(10, ' ') + "Meyer"), std::string::npos);
  }
}

TEST_F(ClaimLetterTest, EnvelopesOnThePagePrinterAreLandscapePages) {
  rt::memvars().set("cLPT", "LPTA");
  print(0, "2");
  // Two letters, then a single document with one page for each envelope. The additional text on
  // its first page is the second name line.
  ASSERT_EQ(recorder_->documents().size(), 3u);
  const auto& envelopes = recorder_->documents().back();
  EXPECT_EQ(envelopes.orientation, rt::printer::Orientation::Landscape);
  ASSERT_EQ(envelopes.pages.size(), 2u);
  EXPECT_EQ(envelopes.pages[0].texts.size(), 5u);
  EXPECT_EQ(envelopes.pages[1].texts.size(), 4u);
  EXPECT_EQ(rt::memvars().get("nOrientierung").num(), 1);
}

// A line typed over and not stored yet goes into the letter and into the
// saving, whichever print button is pressed from the field being typed in;
// with a printer that fails it is stored all the same. The dialog stays on
// its line.
TEST_F(ClaimLetterTest, APrintButtonTakesTheLineTypedOverFirst) {
  rt::memvars().set("cLPT", "LPTA");
  // Each case has an enclosure text of its own because printedLetterHolds searches the documents
  // of the earlier cases too; a repeated text could be found although this round lost it. The
  // amount is typed with a thousands point, and 1.500 must be stored as 1500.00.
  const struct {
    const char* name;
    int key;
    bool fails;
    const char* enclosure;
    const char* policy;
    const char* stored;
  } cases[] = {
      {"Dru1", alt('D'), false, "Urkunde eins", "1.500", "1500.00"},
      {"DruAll", alt('A'), false, "Urkunde zwei", "2.500", "2500.00"},
      {"Dru1, printer fails", alt('D'), true, "Urkunde drei", "3.500", "3500.00"},
      {"DruAll, printer fails", alt('A'), true, "Urkunde vier", "4.500", "4500.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_->setPageFails(c.fails);
    std::vector<std::string> said;
    // A failing printer brings up a message box, answered here with no, and the envelope question
    // is not reached. That is why said ends up with one message in those cases and with none in
    // the others.
    const Later later = c.fails ? Later{{"messageBox", choosing("no", &said)}} : Later{envelopesAnswered("0")};
    openCase();
    EXPECT_TRUE(claims(
        [&](ClaimsDialog& dialog) {
          goToLine(dialog, 2);
          retype(dialog, "anl5", c.enclosure);
          retype(dialog, "pol_betrag", c.policy);
          press(dialog, c.key);
          // The key press only posts the activation of the button, so the printing itself takes
          // place while events are processed here.
          QCoreApplication::processEvents();
          // The panel follows its line back at the next turn of the loop.
          QCoreApplication::sendPostedEvents();
          EXPECT_EQ(rt::db::area(tables::kScratchLineArea).recNo(), 2u);
          EXPECT_EQ(typed(dialog, "anl5"), c.enclosure);
          EXPECT_EQ(typed(dialog, "pol_betrag"), c.stored);
          press(dialog, fKey(10));
        },
        later));
    rt::db::closeAll();
    EXPECT_EQ(printedLetterHolds(c.enclosure), !c.fails);
    EXPECT_EQ(said.size(), c.fails ? 1u : 0u);
    EXPECT_EQ(rows("vv", {"bb", "pol_betrag", "anl5"}).at(1), std::string("2|") + c.stored + "|" + c.enclosure);
  }
}

TEST_F(ClaimLetterTest, TheHandlingOfficeFollowsTheThirdAndFourthDigitOfTheCaseNumber) {
  // The number counts as six digits with zeros in front, so 4711 reads as 004711 and the deciding
  // digits are 47. In these cases 20 and 27 give office 0, 35, 40 and 47 office 1, 50 and 69
  // office 2, and both 34 and 70 office 3. The leading digits make no difference: 113499 and 23456
  // both have 34, and 113499 and 113500 mark an edge.
  const struct {
    double number;
    int office;
  } cases[] = {{112000, 0}, {113500, 1}, {113499, 3}, {114000, 1}, {115000, 2}, {116999, 2},
               {117000, 3}, {23456, 3},  {24000, 1},  {35000, 2},  {4711, 1},   {2711, 0}};
  const auto footers = shell::officeFooters();
  for (const auto& c : cases)
    EXPECT_EQ(officeFooter(c.number), footers[static_cast<std::size_t>(c.office)]) << c.number;
}

}  // namespace
}  // namespace insurance
