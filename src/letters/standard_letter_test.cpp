/*
 * Runs the standard letter from the keyboard to the printed page and checks the sheets, the
 * envelope, the case's memo and the state left behind. The fixture stores one case and two
 * addresses; a test queues its keys first, then calls DRFIRMA(), which reads them as its screens
 * ask, so the keys must follow the order of the questions. Printed sheets and notes add up within
 * a test, which is why several tests compare with a count taken before the run. Line printer
 * output is read as sheets, page printer output as recorded documents or as PDF files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "letters/letters.h"
#include "letters/letters_testing.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace letters {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;
using Rows = std::vector<std::string>;

// Begins a PCL command: with "&l1O" after it the page turns to landscape, with "&l0O" back to
// portrait.
constexpr const char* kEsc = "\x1b";
const std::string kLetterIndent(8, ' ');
// The address column of the envelope; the deceased's name stands at column 5.
const std::string kEnvelopeIndent(45, ' ');

// A row the sheet doesn't have gives "-", which keeps it apart from a blank row, given as "".
std::string trimmed(const Rows& sheet, std::size_t row) { return row < sheet.size() ? rt::trimRight(sheet[row]) : "-"; }

// Case 4711 and two addresses, one with a second name line; f14 "12 45",
// an HP printer on LPT1, today 15.03.2024.
class StandardLetter : public testing::LetterTest {
 protected:
  // The first names end in blanks so that the tests show them being trimmed: the letter must say
  // "Karl Brenner" with a single blank. Only the second address has a NAME2, which moves the lines
  // below it down by one.
  StandardLetter() {
    append("best", {{{"AUFTRNR", 4711},
                     {"ANREDE", "Herr"},
                     {"VORNAME", "Karl  "},
                     {"NAME", "Brenner"},
                     {"BEERD_DAT", rt::Date::fromYmd(2024, 3, 12)},
                     {"ANSP_BEZ", "Sohn"},
                     {"ANSP_ANR", "Herr"},
                     {"ANSP_VNAME", "Jan  "},
                     {"ANSP_NAME", "Brenner"},
                     {"ANSP_STR", "Lindenweg 3"},
                     {"ANSP_ORT", "37413 Ahlbach"},
                     {"ANSP_TELP", "05551 1234"}}});
    append("vers",
           {{{"VERSKZ", "VA1"}, {"NAME1", "Versorgungsamt"}, {"STRASSE", "Amtsweg 1"}, {"PLZ_ORT", "12345 Kestorf"}},
            {{"VERSKZ", "KK1"},
             {"NAME1", "Kasse Nord"},
             {"NAME2", "Abt. Renten"},
             {"STRASSE", "Postfach 9"},
             {"PLZ_ORT", "23456 Rallmoor"}}});
  }

  // The address key, the entry screen as preset (or with `edits` typed), "j",
  // the copies and the envelope answer.
  void answer(const char* address, const char* copies, const char* envelope, const std::function<void()>& edits = {}) {
    // PgDn ends the entry screen from whatever field the edits stopped in. The "j" and the
    // envelope answer fill fields of one character and need no Enter, while the address key and
    // the copies do. The envelope question comes even when no copies are printed, so its answer is
    // always in the script.
    keys().type(address).press(key::Enter);
    if (edits) edits();
    keys().press(key::PgDn).type("j").type(copies).press(key::Enter).type(envelope);
  }
  // From the menu: the case number first, typed from the left.
  void run(const char* address, const char* copies, const char* envelope) {
    // Typed without the leading blanks of the stored form; other tests type "  4711", and both
    // must find the case.
    keys().type("4711").press(key::Enter);
    answer(address, copies, envelope);
    DRFIRMA();
  }

  // The memo of case 4711, which the letter leaves current.
  static std::string note() { return rt::db::area(tables::kCaseArea).get("NOTIZ").text(); }
};

// Two addresses cover both layouts of the address block. The key "va1" is typed in small letters
// and finds VA1, because the key is upper-cased before the search.
TEST_F(StandardLetter, ThePageHasTheAddressTheLinesAsEditedAndTheClient) {
  struct Case {
    const char* address;
    Rows rows8to12;
  };
  const std::string date = "15.03.2024";
  const Case cases[] = {
      {"va1",
       {kLetterIndent + "Versorgungsamt", kLetterIndent + "Amtsweg 1", "", kLetterIndent + "12345 Kestorf",
        std::string(65, ' ') + date}},
      {"KK1",
       {kLetterIndent + "Kasse Nord", kLetterIndent + "Abt. Renten", kLetterIndent + "Postfach 9", "",
        rt::padRight(kLetterIndent + "23456 Rallmoor", 65) + date}},
  };
  for (const Case& c : cases) {
    const std::size_t before = sheets().size();
    keys().type("  4711").press(key::Enter);
    // Five steps down from the first name pass the second name, the street and the town to a1 and
    // stop in a2, the empty line under the subject. Since a1 prints at row 20, the text is
    // expected at row 21.
    answer(c.address, "1", "n", [this] { keys().press(key::Down, 5).type("Ihr Zeichen: R-7").press(key::Enter); });
    DRFIRMA();
    ASSERT_EQ(sheets().size(), before + 1) << c.address;
    const Rows sheet = sheets().back();
    for (std::size_t row = 8; row <= 12; ++row) EXPECT_EQ(trimmed(sheet, row), c.rows8to12[row - 8]) << row;
    EXPECT_EQ(trimmed(sheet, 20), kLetterIndent + "Sterbefall: Herr Karl Brenner");
    EXPECT_EQ(trimmed(sheet, 21), kLetterIndent + "Ihr Zeichen: R-7");
    // Line a4, the greeting made from the first name line; both addressees are offices, so neither
    // is greeted by name.
    EXPECT_EQ(trimmed(sheet, 26), kLetterIndent + "Sehr geehrte Damen und Herren,");
    EXPECT_EQ(trimmed(sheet, 28),
              kLetterIndent + std::string("im oben angeführten Sterbefall übersende ich Ihnen eine"_cp850));
    // Line a9, the last of the block that starts with a5 at row 28.
    EXPECT_EQ(trimmed(sheet, 32), kLetterIndent + "auf Sterbe- oder Hinterbliebenenversorgung bestehen.");
    EXPECT_EQ(trimmed(sheet, 34), kLetterIndent + std::string("Mit freundlichen Grüßen"_cp850));
    EXPECT_EQ(trimmed(sheet, 37), kLetterIndent + "Beerdigungs-Institut");
    EXPECT_EQ(trimmed(sheet, 38), kLetterIndent + "Tiro Vorlandtke");
    EXPECT_EQ(trimmed(sheet, 40), kLetterIndent + "Anlage: Sterbeurkunde");
    EXPECT_EQ(trimmed(sheet, 45), kLetterIndent + "Auftraggeber: Sohn");
    EXPECT_EQ(trimmed(sheet, 46), kLetterIndent + std::string(14, ' ') + "Herr");
    EXPECT_EQ(trimmed(sheet, 47), kLetterIndent + std::string(14, ' ') + "Jan Brenner");
    EXPECT_EQ(trimmed(sheet, 49), kLetterIndent + std::string(14, ' ') + "37413 Ahlbach");
    EXPECT_EQ(trimmed(sheet, 50), kLetterIndent + std::string(14, ' ') + "Tel: 05551 1234");
    // Rows count from 0 and the telephone number is at row 50, so 51 rows mean that nothing is
    // printed below it.
    EXPECT_EQ(sheet.size(), 51u);
  }
}

// The answer picks the envelope size, and with it the first address row: 12 for "j", 4 for "k".
// Only small letters count, so "J" prints none, unlike the question about the entries, whose
// answer is upper-cased first.
TEST_F(StandardLetter, TheEnvelopeOnTheLinePrinter) {
  struct Case {
    const char* address;
    const char* answer;
    int firstRow;  // of the address; -1: no envelope
    Rows lines;
  };
  const Case cases[] = {
      {"VA1", "j", 12, {"Versorgungsamt", "Amtsweg 1", "-Brenner", "12345 Kestorf"}},
      {"VA1", "k", 4, {"Versorgungsamt", "Amtsweg 1", "-Brenner", "12345 Kestorf"}},
      {"KK1", "j", 12, {"Kasse Nord", "Abt. Renten", "Postfach 9", "-Brenner", "23456 Rallmoor"}},
      {"VA1", "J", -1, {}},
      {"VA1", "n", -1, {}},
  };
  for (const Case& c : cases) {
    const std::size_t before = sheets().size();
    run(c.address, "1", c.answer);
    const auto printed = sheets();
    // One sheet for the letter and, where one is expected, a second for the envelope.
    ASSERT_EQ(printed.size(), before + (c.firstRow < 0 ? 1 : 2)) << c.answer;
    if (c.firstRow < 0) continue;
    const Rows& envelope = printed.back();
    EXPECT_EQ(envelope.front(), std::string(kEsc) + "&l1O") << "no normal font string before it";
    std::size_t row = static_cast<std::size_t>(c.firstRow);
    // The lines follow each other without gaps. For VA1 and "j" they take rows 12 to 15, and the
    // command back to portrait stands at row 16; the size check below shows that nothing comes
    // after it.
    for (const std::string& line : c.lines) {
      // The deceased's name stands 40 columns left of the address.
      const std::string expected =
          line.starts_with("-") ? std::string(5, ' ') + line.substr(1) : kEnvelopeIndent + line;
      EXPECT_EQ(trimmed(envelope, row++), expected) << c.address << " " << c.answer;
    }
    EXPECT_EQ(trimmed(envelope, row), std::string(kEsc) + "&l0O");
    EXPECT_EQ(envelope.size(), row + 1);
  }
  EXPECT_EQ(rt::memvars().get("nOrientierung").num(), 1);
}

// The letter and the envelope must be separate documents, as each has an orientation of its own.
// The texts come in the order they were printed, with the deceased's name between street and town.
TEST_F(StandardLetter, TheEnvelopeOnThePagePrinterIsALandscapePage) {
  setSettings({{"F10", "LPTA"}});
  // The port is set both in the stored settings and in the value the print code reads.
  print::setValue("cLPT", "LPTA");
  run("KK1", "1", "j");
  const auto& documents = printer_->documents();
  ASSERT_EQ(documents.size(), 2u);
  EXPECT_EQ(documents[0].orientation, rt::printer::Orientation::Portrait);
  EXPECT_EQ(documents[1].orientation, rt::printer::Orientation::Landscape);
  ASSERT_EQ(documents[1].pages.size(), 1u);
  Rows texts;
  for (const auto& text : documents[1].pages[0].texts) texts.push_back(rt::trim(text.text));
  EXPECT_EQ(texts, (Rows{"Kasse Nord", "Abt. Renten", "Postfach 9", "Brenner", "23456 Rallmoor"}));
  // Nothing may go to the line printer as well once the page printer is selected.
  EXPECT_TRUE(printer_->lineBytes().empty());
}

// On the page printer the letter goes on the installation's letterhead where
// the settings name one that is there; on plain paper it names its sender as
// a letter does: the firm small right above the address, its details at the
// head of the page.
TEST_F(StandardLetter, OnThePagePrinterTheLetterheadOrTheSenderAboveTheAddressNamesTheFirm) {
  setSettings({{"F10", "LPTA"}});
  print::setValue("cLPT", "LPTA");
  printToPdf();
  writeLetterhead("BRIEFKOP.BMP");
  const struct {
    const char* dfile3;
    bool drawn;
  } cases[] = {{"BRIEFKOP.BMP", true}, {"", false}, {"FEHLT.BMP", false}};
  // Each run prints one copy and no envelope, hence one PDF, so the counter gives the file's
  // number: print-0001.pdf for the first case and so on.
  int file = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dfile3);
    setSettings({{"DFILE3", c.dfile3}});
    run("VA1", "1", "n");
    const std::filesystem::path pdf = pdfFolder() / ("print-000" + std::to_string(++file) + ".pdf");
    EXPECT_EQ(drawsPicture(pdf), c.drawn);
    std::vector<Box> names;
    std::optional<Box> address;
    for (const Box& box : pdfBoxes(pdf)) {
      if (box.word == "Bestattungs-Institut") names.push_back(box);
      if (box.word == "Versorgungsamt") address = box;
    }
    // The address is required in all three cases, which shows that the letter's text is printed on
    // the letterhead too.
    ASSERT_TRUE(address.has_value());
    if (c.drawn) {
      EXPECT_TRUE(names.empty()) << "the letterhead names it";
      continue;
    }
    ASSERT_EQ(names.size(), 2u) << "at the head and above the address";
    // Distances are measured from the top of the paper, so the smaller top is the higher box.
    const Box& head = names[0].top < names[1].top ? names[0] : names[1];
    const Box& sender = names[0].top < names[1].top ? names[1] : names[0];
    // Row 8 of the address stands 10 + 8 * 5 = 50 mm down, so a name ending above 25 mm belongs to
    // the head of the page.
    EXPECT_LT(head.bottom, 25);
    EXPECT_NEAR(sender.left, address->left, 0.5);
    EXPECT_LT(sender.bottom, address->top);
    // Less than one row of 5 mm may lie between the sender's lower edge and the top of the
    // address.
    EXPECT_GT(sender.bottom, address->top - 5);
  }
}

// Copies are counted from 1 up to the number typed, so 0 and -1 print nothing and raise no error.
TEST_F(StandardLetter, CopiesBelowOnePrintNoneAndEachCopyOnTheLinePrinterIsOneSheet) {
  struct Case {
    const char* copies;
    std::size_t sheets;
  };
  for (const Case c : {Case{"0", 0}, Case{"-1", 0}, Case{"3", 3}}) {
    const std::size_t before = sheets().size();
    run("VA1", c.copies, "n");
    EXPECT_EQ(sheets().size() - before, c.sheets) << c.copies;
  }
  const std::string bytes = printer_->lineBytes();
  // The three runs together gave 0 + 0 + 3 sheets, each ended by one form feed.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 3) << "no blank sheet after the last copy";
  // The printer must be switched off after the last copy, or the next screen output would still
  // count as printing.
  EXPECT_FALSE(print::printing());
}

// The port fails on the first attempt and works on the second, within one call of DRFIRMA().
TEST_F(StandardLetter, APrinterThatFailsLosesNothingOfTheLetterAndCanBeTriedAgain) {
  printer_->setPortFails(true);
  Rows shown;
  // The text goes into the first name line, where part of the preset name may remain behind it;
  // the check below therefore searches the rows for it and doesn't compare a whole row.
  keys().type("  4711").press(key::Enter).type("VA1").press(key::Enter).type("Zeile eins");
  keys().press(key::PgDn).type("j").type("1").press(key::Enter);
  // Runs when the script gets this far, with the failure on the screen: it keeps the screen for
  // the checks and lets the port work again, so that the "j" that follows succeeds.
  keys().look([&] {
    shown = screen();
    printer_->setPortFails(false);
  });
  // Printed again as asked: the number of copies is not asked anew.
  keys().hesitate().type("j").type("n");
  DRFIRMA();
  // Had the copies been asked for again, the two remaining answers would have gone to the wrong
  // questions.
  EXPECT_TRUE(keys().scriptDone());
  const auto showing = [&shown](std::string_view text) {
    return std::any_of(shown.begin(), shown.end(),
                       [text](const std::string& row) { return row.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(showing("Nicht gedruckt: Drucker antwortet nicht (LPT1)"));
  EXPECT_TRUE(showing("Nochmal drucken?"));
  // The failed attempt left no sheet behind.
  ASSERT_EQ(sheets().size(), 1u);
  const Rows sheet = sheets().front();
  EXPECT_NE(std::find_if(sheet.begin(), sheet.end(),
                         [](const std::string& row) { return row.find("Zeile eins") != std::string::npos; }),
            sheet.end())
      << "the letter as typed";
  // A retry that succeeds counts as printed, so the note is written as after a first success.
  EXPECT_NE(note().find("TFM: "), std::string::npos);
}

// The same note is looked for in the memo before it is added. Date and address make up its text,
// so a second letter to the same address on one day adds nothing, while another address does.
TEST_F(StandardLetter, TheNoteIsWrittenOnceADayPerAddressAfterACopyOrAnEnvelope) {
  // An empty second name keeps its place between the commas, which gives ", ," here.
  const std::string office = "TFM: 15.03.2024, Versorgungsamt, , Amtsweg 1, 12345 Kestorf.";
  const std::string fund = "TFM: 15.03.2024, Kasse Nord, Abt. Renten, Postfach 9, 23456 Rallmoor.";
  run("KK1", "0", "n");
  EXPECT_EQ(note(), "") << "nothing printed, nothing noted";
  run("VA1", "1", "n");
  run("VA1", "2", "n");
  // The line break comes before the note even when the memo was empty.
  EXPECT_EQ(note(), "\r\n" + office);
  // No copies but a small envelope: the envelope alone is reason enough for a note.
  run("KK1", "0", "k");
  EXPECT_EQ(note(), "\r\n" + office + "\r\n" + fund);
  EXPECT_EQ(rt::db::selected(), tables::kCaseArea);
  EXPECT_TRUE(rt::db::area(tables::kCaseArea).lockedRecords().empty());
  // Opens the table as a second workstation and locks record 1, which is case 4711, the first one
  // appended. It gets the lock only if the letter has released its own.
  tables::testing::OtherStation other([] {
    rt::db::WorkArea& cases = rt::db::area(1);
    return cases.use("C:\\QIRA\\best") && cases.lock(1);
  });
  EXPECT_TRUE(other.holding()) << "the case is free for other workstations";
}

// Goes through the ways the case-number prompt can be answered: a list by number, a list by name,
// "h1", an unknown number and "!". The rows are read while the prompt waits, since leaving clears
// the screen.
TEST_F(StandardLetter, ThePromptListsLeavesAndSeeksAsTyped) {
  Rows seen;
  const auto look = [&](int row) { keys().look([&seen, this, row] { seen.push_back(rt::trim(screenLine(row))); }); };
  keys().type("h10").press(key::Enter);
  look(7);
  keys().press(key::Enter);
  keys().type("h").press(key::Enter).type("Bre").press(key::Enter).press(key::Enter);
  look(9);
  keys().press(key::Enter);
  keys().type("h1").press(key::Enter);
  look(6);
  // No case has this number; after the message the field is blanked, so the "!" typed next stands
  // at its start and leaves.
  keys().type("4712").press(key::Enter);
  look(12);
  keys().hesitate().press(key::Enter).type("!").press(key::Enter);
  DRFIRMA();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NE(seen[0].find("4711  Karl Brenner"), std::string::npos) << seen[0];
  EXPECT_NE(seen[1].find("4711  Karl Brenner"), std::string::npos) << seen[1];
  EXPECT_NE(seen[2].find("Bitte Auftr-Nr eingeben :  h1"), std::string::npos) << "h1 only asks again";
  EXPECT_NE(seen[3].find("Auftrags-Nr nicht vorhanden"), std::string::npos) << seen[3];
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_FALSE(rt::db::area(tables::kCaseArea).isOpen()) << "left from the menu: every table closed";
  // The working variables were private to the call and must be gone after it.
  EXPECT_FALSE(rt::memvars().exists("auf"));
  EXPECT_TRUE(printer_->jobs().empty());
}

// A number passed in marks the call as coming from the case form, and both ways of leaving early
// must then keep the tables open: "!" at the number prompt and "a" after the entry screen.
TEST_F(StandardLetter, FromTheCaseFormTheTablesStayOpenAndAnUnknownNumberAsksForOne) {
  // The test opens the tables first, as the form would have; with a number passed, DRFIRMA()
  // relies on the caller's schdat and doesn't set its own.
  rt::memvars().set("schdat", "1000100");
  tables::DATEI();
  Rows seen;
  keys().look([&] { seen.push_back(rt::trim(screenLine(12))); }).press(key::Enter);
  keys().look([&] { seen.push_back(rt::trim(screenLine(6))); }).type("!").press(key::Enter);
  // Six characters, right-aligned, as the case form passes it. The number is searched for without
  // a prompt, so the message about it comes first.
  DRFIRMA("  9999");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0].find("Auftrags-Nr nicht vorhanden"), std::string::npos) << seen[0];
  EXPECT_NE(seen[1].find("Bitte Auftr-Nr eingeben :       "), std::string::npos) << "empty: " << seen[1];
  EXPECT_TRUE(rt::db::area(tables::kCaseArea).isOpen());
  EXPECT_TRUE(rt::db::area(tables::kAddressArea).isOpen());
  EXPECT_EQ(rt::db::selected(), tables::kCaseArea);

  // A passed number that exists asks for the address at once; "a" abandons.
  keys().type("VA1").press(key::Enter).press(key::PgDn).type("a");
  DRFIRMA("  4711");
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_TRUE(rt::db::area(tables::kCaseArea).isOpen());
  EXPECT_TRUE(printer_->jobs().empty());
  // Abandoned before the print, the letter leaves no note.
  EXPECT_EQ(note(), "");
}

}  // namespace
}  // namespace letters
