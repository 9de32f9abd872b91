/*
 * Prints dunning letters for a fixture case through MahnDruck and checks both the page and what
 * the print leaves in the tables. Most tests start from the same reminder, change the parts that
 * matter and print it, then read the recorded printer texts or a PDF, the case's date fields and
 * the appointments. The expected dates rest on a fixed today, 20.05.2004, which also dates the
 * letter. Others cut the store at its writes, let the printer fail or spoil the firm file, to show
 * that stamp and appointment follow only a finished print.
 */
#include "letters/dunning_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "letters/letters_testing.h"
#include "letters/stored_letters.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/db_testing.h"
#include "rt/db/store_testing.h"
#include "rt/db/workareas.h"
#include "rt/os/paths.h"
#include "rt/os/whole_file.h"
#include "shell/firm.h"
#include "tables/catalogue.h"
#include "tables/table_sets.h"
#include "tables/tables_testing.h"
#include "tables/work_areas.h"

namespace letters {
namespace {

using rt::Date;
using namespace rt::literals;

class DunningPrint : public testing::DunningTest {
 protected:
  // A reminder of the fixture case as the dialog builds it.
  static LetterParts reminder() {
    LetterParts parts;
    // The values steer the print: the opening text starts in lower case, so the salutation keeps
    // its comma; the amount is under 30 characters, so it is no table; part 2 gives the stamp
    // 20.05.2004 and part 7 the payment date 01.06.2004.
    parts.texts = {"Frau      \r\nErika Brenner\r\nLindenweg 3\r\n\r\n37412 Quellbrunn",
                   "37412 Quellbrunn, den 20.05.2004",
                   "ERINNERUNG\r\nSterbefall: Herrn Karl Brenner\r\nAuftragnummer:   4711\r\n",
                   "Sehr geehrte Frau Brenner,",
                   "wir erlauben uns, Sie an unsere Rechnung zu erinnern.\r\n\r\n",
                   "    630.30 EUR",
                   "Bitte zahlen Sie bis zum 01.06.2004.",
                   std::string("Mit freundlichen Grüßen"_cp850),
                   "Tiro Vorlandtke",
                   "Anlagen"};
    // This level chooses the follow-up appointment; the date field stamped depends on the level
    // passed to MahnDruck instead, so tests may set the two apart.
    parts.level = 1;
    return parts;
  }

  // The appointments: date and text.
  std::vector<std::pair<std::string, std::string>> appointments() {
    std::vector<std::pair<std::string, std::string>> entries;
    const std::vector<std::string> dates = column("term", "datum");
    const std::vector<std::string> texts = column("term", "tx");
    // Both columns come in the same record order, so equal indexes belong to one appointment.
    for (std::size_t i = 0; i < dates.size(); ++i) entries.emplace_back(dates[i], texts[i]);
    return entries;
  }

  // Reads the current record of work area 1, where the case is open. The form is yyyymmdd, and an
  // empty date gives eight blanks, not an empty string.
  static std::string caseDate(std::string_view field) { return rt::db::area(1).get(field).date().dtos(); }
};

TEST_F(DunningPrint, DatesInALetterAreFoundFromTheLeft) {
  // The two functions draw the line differently: DatumErsetzen wants a date after 20.05.2004,
  // MahnDatum one after 20.04.2004. So 19.05.2004 is passed over for replacing but is the letter's
  // date, and 20.04.2004 itself is too old for either. In the next to last row 31 February is no
  // date, and the others lack the two-digit day and month or the dots.
  struct Case {
    const char* text;
    const char* replaced;  // by 30.05.2004
    const char* letterDate;
  } cases[] = {
      {"zahlbar bis 01.06.2004 bitte", "zahlbar bis 30.05.2004 bitte", "20040601"},
      {"zahlbar bis 01.06.2004", "zahlbar bis 30.05.2004", "20040601"},
      {"heute, am 20.05.2004", "heute, am 20.05.2004", "20040520"},
      {"am 15.04.2004 und am 20.05.2004", "am 15.04.2004 und am 20.05.2004", "20040520"},
      {"vom 19.05.2004 bis 21.05.2004", "vom 19.05.2004 bis 30.05.2004", "20040519"},
      {"am 20.04.2004", "am 20.04.2004", ""},
      {"31.02.2005, 1.6.2004 und 01-06-2004", "31.02.2005, 1.6.2004 und 01-06-2004", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DatumErsetzen(c.text, "30.05.2004"), c.replaced) << c.text;
    const std::optional<Date> date = MahnDatum(c.text);
    EXPECT_EQ(date ? date->dtos() : "", c.letterDate) << c.text;
  }
}

TEST_F(DunningPrint, ALongPartSixIsATableInCourier) {
  // Trailing blanks do not count towards the limit of 30: the first text is 33 characters long but
  // 30 when trimmed, so it stays an amount line, while 31 make a table.
  struct Case {
    std::string partSix;
    const char* font;
  } cases[] = {
      {std::string(30, 'x') + "   ", "12.Times New Roman"},
      {std::string(31, 'x'), "11.Courier New Fett"},
  };
  for (const Case& c : cases) {
    LetterParts parts = reminder();
    parts.part(6) = c.partSix;
    // The recorded texts pile up over both prints, so the second round looks only at those added
    // since.
    const std::size_t before = printed().size();
    static_cast<void>(MahnDruck(parts, 1));
    bool found = false;
    const std::vector<rt::printer::RecordingPrinter::Text> texts = printed();
    for (std::size_t i = before; i < texts.size(); ++i) {
      const auto& text = texts[i];
      // The firm as the sender, where the letter goes without a letterhead, is set small in its own font.
      if (text.font.find("Arial") != std::string::npos) continue;
      const bool partSix = text.text.starts_with("xxx");
      found |= partSix;
      // The other parts are checked too: the font must be back to Times after the table.
      EXPECT_EQ(text.font, partSix ? c.font : "12.Times New Roman") << text.text;
    }
    // Without this the loop would pass even if part 6 had not been printed at all.
    EXPECT_TRUE(found) << c.partSix;
  }
}

TEST_F(DunningPrint, ASalutationBeforeACapitalEndsWithAnExclamationMark) {
  // The rule tests whether upper-casing the first character changes it, so a digit counts like a
  // capital. An empty opening text has no first character and leaves the salutation alone.
  struct Case {
    std::string opening;
    const char* salutation;
  } cases[] = {
      {"Wir erlauben uns", "Sehr geehrte Frau Brenner!"},
      {"2 Rechnungen sind offen", "Sehr geehrte Frau Brenner!"},
      {"wir erlauben uns", "Sehr geehrte Frau Brenner,"},
      {"", "Sehr geehrte Frau Brenner,"},
  };
  for (const Case& c : cases) {
    LetterParts parts = reminder();
    parts.part(5) = c.opening;
    static_cast<void>(MahnDruck(parts, 1));
    // MahnDruck changes the caller's parts, so what is kept of the letter matches the paper.
    EXPECT_EQ(parts.part(4), c.salutation) << c.opening;
  }
  // The parts alone do not show that the changed salutation was also the one printed, so the texts
  // of all four prints are searched for it.
  bool printed_ = false;
  for (const auto& text : printed()) printed_ |= text.text == "Sehr geehrte Frau Brenner!";
  EXPECT_TRUE(printed_);
}

TEST_F(DunningPrint, TheLevelShownChoosesTheDateStamped) {
  // A shown level from 1 to 4 wins over the subject: level 3 stamps mahn2_dat although the subject
  // says "3. MAHNUNG". Only with level 0 does the subject decide, in any case and anywhere in the
  // text, and then only for the third dunning letter.
  struct Case {
    int shown;
    const char* subject;
    const char* field;  // none: nothing stamped
  } cases[] = {
      {1, "ERINNERUNG", "erinn_dat"}, {2, "1. MAHNUNG", "mahn1_dat"},     {3, "3. MAHNUNG", "mahn2_dat"},
      {4, "3. MAHNUNG", "mahn3_dat"}, {0, "Die 3. Mahnung", "mahn3_dat"}, {0, "ERINNERUNG", nullptr},
  };
  const char* fields[] = {"erinn_dat", "mahn1_dat", "mahn2_dat", "mahn3_dat"};
  for (const Case& c : cases) {
    // All four fields are emptied for each row, so that a stamp from the row before cannot pass
    // for this one's.
    writeCase({{"ERINN_DAT", Date()}, {"MAHN1_DAT", Date()}, {"MAHN2_DAT", Date()}, {"MAHN3_DAT", Date()}});
    LetterParts parts = reminder();
    parts.part(3) = c.subject;
    const PrintOutcome outcome = MahnDruck(parts, c.shown).value();
    // Every field is compared, not just the expected one, so a stamp in a wrong field shows as
    // well.
    for (const char* field : fields)
      EXPECT_EQ(caseDate(field), c.field != nullptr && std::string_view(field) == c.field ? "20040520" : "        ")
          << c.shown << " " << field;
    EXPECT_EQ(outcome.stampedLevel > 0, c.field != nullptr) << c.shown;
    // The record lock taken for the stamp must be gone once the print returns.
    EXPECT_FALSE(rt::db::area(1).isLocked(rt::db::area(1).recNo()));
  }
}

TEST_F(DunningPrint, ALetterWithoutADateKeepsTheOldStampAndAddsNoFollowUp) {
  // An older stamp is set first, to tell a field left alone from one overwritten with an empty
  // date.
  writeCase({{"ERINN_DAT", Date::fromYmd(2004, 5, 3)}});
  LetterParts parts = reminder();
  // Parts 2 and 7 both lose their date: the stamp depends on the first, the appointment on the
  // second, and each has its own flag in the outcome.
  parts.part(2) = "37412 Quellbrunn, im Mai";
  parts.part(7) = "Bitte zahlen Sie bald.";
  const PrintOutcome outcome = MahnDruck(parts, 1).value();
  EXPECT_TRUE(outcome.stampLeftOut);
  EXPECT_TRUE(outcome.followUpLeftOut);
  EXPECT_EQ(caseDate("erinn_dat"), "20040503");
  EXPECT_TRUE(appointments().empty());
}

TEST_F(DunningPrint, TheFollowUpComesOnceTwoDaysAfterThePaymentDate) {
  LetterParts parts = reminder();
  static_cast<void>(MahnDruck(parts, 1));
  // The payment date 01.06.2004 plus two days gives 03.06.2004. The text is the level's wording,
  // the trimmed name, a slash and the case number, which is padded on the left.
  const std::vector<std::pair<std::string, std::string>> once = {{"20040603", "Heute mahnen: Brenner/  4711"}};
  EXPECT_EQ(appointments(), once);
  static_cast<void>(MahnDruck(parts, 1));
  EXPECT_EQ(appointments(), once) << "a reprint";

  // Level 4 is the last and has no next step, so no appointment is looked for or added.
  parts.level = 4;
  static_cast<void>(MahnDruck(parts, 4));
  EXPECT_EQ(appointments(), once) << "the third dunning letter has none";

  // An entry the staff have edited still counts as present, because the follow-up text is searched
  // for inside each appointment's text, whatever its date.
  append("term",
         {{{"DATUM", Date::fromYmd(2004, 5, 1)}, {"TX", "erledigt: Heute 2. Mahnung: Brenner/  4711 (Anruf)"}}});
  parts.level = 2;
  static_cast<void>(MahnDruck(parts, 2));
  // The two are the reminder's entry and the one appended by hand; the print added none.
  EXPECT_EQ(appointments().size(), 2u) << "found inside a longer text";

  // The entries so far are for other steps, so level 3 finds no match and appends its own at the
  // end.
  parts.level = 3;
  static_cast<void>(MahnDruck(parts, 3));
  ASSERT_EQ(appointments().size(), 3u);
  EXPECT_EQ(appointments().back(),
            std::make_pair(std::string("20040603"), std::string("Heute Mahnbescheid: Brenner/  4711")));
}

TEST_F(DunningPrint, AFollowUpCutToItsFieldIsFoundAgain) {
  // The table is replaced on disk, so the tables are closed first and opened again by openCase.
  rt::db::closeAll();
  rt::db::Structure fields = tables::table("term").fields;
  for (rt::db::FieldSpec& field : fields)
    if (field.name == "TX") field.width = 20;
  rt::db::testing::makeTable(rt::os::hostPath("C:\\QIRA\\term.dbf"), fields, {});
  openCase();
  LetterParts parts = reminder();
  static_cast<void>(MahnDruck(parts, 1));
  static_cast<void>(MahnDruck(parts, 1));
  EXPECT_EQ(appointments(), (std::vector<std::pair<std::string, std::string>>{{"20040603", "Heute mahnen: Brenne"}}));
}

// Cut before each write after the print, the case's stamp, the follow-up
// appointment and the letter kept as printed are all there or none.
TEST_F(DunningPrint, WhatAPrintStoresCutAtAnyWriteIsAllStoredOrNone) {
  keepDrive();
  rt::db::testing::CutStore run;
  run.tables = tables::testing::watched({"best", "term", "Mahnung"});
  run.reset = [this] { restoreDrive(); };
  // Everything from opening the tables on is in here, so that it can run afresh on the restored
  // drive for each cut.
  run.store = [] {
    openCase();
    openStoredLetters();
    rt::db::select(tables::kCaseArea);
    LetterParts parts = reminder();
    // The letter is kept through the callback, which runs inside the same store as stamp and
    // appointment. Saving it after MahnDruck returned would make it a store of its own, and a cut
    // between the two would leave half.
    static_cast<void>(MahnDruck(parts, 1, [&parts] { MahnungSpeichern(parts, "ERINNERUNG"); }));
  };
  // Past the first writes, every third: the letter's ten texts take many.
  run.next = [](std::size_t cut) { return cut < 16 ? cut + 1 : cut + 3; };
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 25u);
  rt::db::closeAll();
  // However often the print was cut and repeated, the drive ends with a single appointment and a
  // single kept letter.
  EXPECT_EQ(appointments(),
            (std::vector<std::pair<std::string, std::string>>{{"20040603", "Heute mahnen: Brenner/  4711"}}));
  EXPECT_EQ(storedLetters().size(), 1u);
}

TEST_F(DunningPrint, ThePrintStateIsTheSitesAgainAfterwards) {
  rt::Memvars& values = rt::memvars();
  // Each value differs from what the print sets for itself, LPTA and its own fonts, so one that is
  // not put back shows up.
  values.set("cLPT", "LPT1");
  print::setGeometry({120, 130, 45, 26});
  values.set("aFonts", rt::Value::array({"10.Arial"}));
  // The print selects several work areas on its way; an area other than the case's shows that the
  // caller's selection returns.
  rt::db::select(3);
  LetterParts parts = reminder();
  static_cast<void>(MahnDruck(parts, 1));
  EXPECT_EQ(values.text("cLPT"), "LPT1");
  const print::Geometry geometry = print::geometry();
  EXPECT_EQ(std::vector<double>({geometry.offsetY, geometry.offsetX, geometry.rowPitch, geometry.columnPitch}),
            std::vector<double>({120, 130, 45, 26}));
  EXPECT_EQ(print::fontList(), std::vector<std::string>{"10.Arial"});
  EXPECT_EQ(rt::db::selected(), 3);
  EXPECT_FALSE(print::printing());
  ASSERT_EQ(printer_->documents().size(), 1u);
  EXPECT_EQ(printer_->documents()[0].pages.size(), 1u);
}

TEST_F(DunningPrint, APrinterThatFailsStampsNothingAndLeavesThePrintOff) {
  printer_->setPageFails(true);
  rt::memvars().set("cLPT", "LPT1");
  LetterParts parts = reminder();
  // The N turns down another attempt; only then does MahnDruck give up and return nothing.
  console_.hesitate().type("N");
  EXPECT_FALSE(MahnDruck(parts, 1).has_value());
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_FALSE(print::printing());
  // The printer values are restored on this way out too, since an object's destructor puts them
  // back.
  EXPECT_EQ(rt::memvars().text("cLPT"), "LPT1");
  EXPECT_EQ(caseDate("erinn_dat"), "        ");
  EXPECT_TRUE(appointments().empty());
}

// A firm file edited by hand into one the program cannot take: the reminder
// names no other firm's account, nothing is stamped, the clerk reads which
// line to mend, and once it is mended the same letter prints.
TEST_F(DunningPrint, AFirmFileThatCannotBeReadPrintsAndStampsNothingUntilItIsMended) {
  const std::string firm = "Name=Bestattungen Hohlweg\nStraße=Am Anger 7\nPLZ=29221\nOrt=Celle\n";
  // The account is the fifth line after the four of `firm`, which is the line number the message
  // must name. Only the check digits are wrong: 88 here, 87 in the mended file.
  ASSERT_TRUE(rt::os::writeWholeFile(shell::kFirmFile, firm + "IBAN=DE88 2605 1450 4711 0008 15\n"));
  // Without a letterhead the print has to name the firm as sender, and so needs the firm file.
  setSettings({{"DFILE3", ""}});
  rt::memvars().set("cLPT", "LPT1");
  std::string told;
  // The screen is read while the message stands, before Enter takes it away.
  keys()
      .look([&] {
        for (const std::string& row : screen()) told += row + "\n";
      })
      .press(rt::console::key::Enter);
  LetterParts parts = reminder();
  EXPECT_FALSE(MahnDruck(parts, 1).has_value());
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_NE(told.find("Zeile 5: IBAN: die Prüfziffern stimmen nicht"), std::string::npos) << told;
  using State = rt::printer::RecordingPrinter::Document::State;
  // A document may have been begun before the firm file was read, but it must not have been ended
  // as a finished letter.
  for (const auto& document : printer_->documents()) EXPECT_EQ(document.state, State::Abandoned);
  EXPECT_FALSE(print::printing());
  EXPECT_EQ(caseDate("erinn_dat"), "        ");
  EXPECT_TRUE(appointments().empty());

  ASSERT_TRUE(rt::os::writeWholeFile(shell::kFirmFile, firm + "IBAN=DE87 2605 1450 4711 0008 15\n"));
  // The same parts are printed again: the failed attempt leaves the letter usable.
  ASSERT_TRUE(MahnDruck(parts, 1).has_value());
  EXPECT_EQ(printer_->documents().back().state, State::Ended);
  EXPECT_EQ(caseDate("erinn_dat"), "20040520");
}

TEST_F(DunningPrint, WithoutAnAddressThePlaceStandsFiveRowsBelowTheStart) {
  printToPdf();
  struct Case {
    bool address;
    const char* pdf;
    // The address starts on row 7, has five lines and is followed by an advance of 5: 7 + 5 + 5 =
    // 17. An empty address takes no lines but keeps the advance: 7 + 5 = 12.
    long placeRow;
  } cases[] = {{true, "print-0001.pdf", 17}, {false, "print-0002.pdf", 12}};
  for (const Case& c : cases) {
    LetterParts parts = reminder();
    if (!c.address) parts.part(1).clear();
    // Without the postcode in front, the town is the first word of part 2 and shows its column, 5
    // + 40 = 45. Its comma tells it from the town in the address.
    parts.part(2) = "Quellbrunn, den 20.05.2004";
    // Longer than 30 characters, so it is set as a table, with two lines to show the row step.
    parts.part(6) = "Summe der Rechnungen                   1730.30\r\nNoch offen stehender Restbetrag         630.30";
    static_cast<void>(MahnDruck(parts, 1));
    std::map<std::string, Place> words = pdfWords(pdfFolder() / c.pdf);
    ASSERT_FALSE(words.empty()) << c.pdf;
    if (c.address) {
      EXPECT_EQ(words["Frau"].row, 7);
      EXPECT_EQ(words["Frau"].column, 5);
      EXPECT_EQ(words["Erika"].row, 8);
    } else {
      EXPECT_EQ(words.count("Erika"), 0u);
    }
    EXPECT_EQ(words["Quellbrunn,"].row, c.placeRow) << c.pdf;
    EXPECT_EQ(words["Quellbrunn,"].column, 45) << c.pdf;
    // The place takes one line and an advance of 3 follows it.
    EXPECT_EQ(words["ERINNERUNG"].row, c.placeRow + 1 + 3) << c.pdf;
    EXPECT_EQ(words["Summe"].column, 10) << c.pdf;
    // Part 5 has an advance of -1, and a shown level below 3 takes off one row more. The row is
    // then held at the first one below printed text, so the table can move up to the opening text
    // but not onto it.
    EXPECT_EQ(words["Summe"].row - words["wir"].row, 1) << "directly below the opening text";
    EXPECT_EQ(words["Noch"].row - words["Summe"].row, 1) << c.pdf;
  }
}

// The letter asks for money, so it names the firm: by the installation's
// letterhead where the settings name one that is there and the letter ends
// above its foot, else as a letter names its sender: the firm's name, street
// and town in one small line right above the address, and its details small
// at the head of the page, where a letterhead has them.
TEST_F(DunningPrint, TheFirmIsNamedByTheLetterheadOrAboveTheAddress) {
  printToPdf();
  writeLetterhead("BRIEFKOP.BMP");
  // The second row has a letterhead, but 20 closing lines run over its foot, so the letter goes on
  // plain paper; the last names a picture that is not there. Both must fall back to the printed
  // sender, as with no setting at all.
  const struct {
    const char* dfile3;
    int closingLines;
    bool drawn;
  } cases[] = {{"BRIEFKOP.BMP", 1, true}, {"BRIEFKOP.BMP", 20, false}, {"", 1, false}, {"FEHLT.BMP", 1, false}};
  int file = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dfile3) + " " + std::to_string(c.closingLines));
    setSettings({{"DFILE3", c.dfile3}});
    LetterParts parts = reminder();
    // The reminder already has one closing line, so the count starts at 1 and 20 means 19 more.
    for (int line = 1; line < c.closingLines; ++line) parts.part(7) += "\r\nBitte zahlen Sie.";
    ASSERT_TRUE(MahnDruck(parts, 1).has_value());
    // Each print makes one PDF, numbered on from 0001 across the rows.
    const std::filesystem::path pdf = pdfFolder() / ("print-000" + std::to_string(++file) + ".pdf");
    EXPECT_EQ(drawsPicture(pdf), c.drawn);
    std::map<std::string, Place> words = pdfWords(pdf);
    // The address keeps its row in either form; the sender's line goes above it and pushes nothing
    // down.
    EXPECT_EQ(words["Frau"].row, 7);
    if (c.drawn) {
      EXPECT_EQ(words.count("Telefon"), 0u) << "the letterhead names it";
      continue;
    }
    const std::vector<Box> boxes = pdfBoxes(pdf);
    const auto all = [&boxes](std::string_view word) {
      std::vector<Box> found;
      for (const Box& box : boxes)
        if (box.word == word) found.push_back(box);
      return found;
    };
    // The address's salutation, above the subject's.
    const std::vector<Box> salutations = all("Frau");
    ASSERT_FALSE(salutations.empty());
    // Tops grow down the page, so the smallest belongs to the topmost "Frau".
    const Box address = *std::ranges::min_element(salutations, {}, &Box::top);
    const std::vector<Box> names = all("Bestattungs-Institut");
    ASSERT_EQ(names.size(), 2u) << "at the head and above the address";
    // The order in which the PDF yields the two names is not relied on; the upper one is taken as
    // the head.
    const Box& head = names[0].top < names[1].top ? names[0] : names[1];
    const Box& sender = names[0].top < names[1].top ? names[1] : names[0];
    EXPECT_LT(head.bottom, 25);
    for (const char* detail : {"Telefon", "Steuernummer"}) {
      ASSERT_EQ(all(detail).size(), 1u) << detail;
      EXPECT_LT(all(detail).front().bottom, 25) << detail;
      EXPECT_GT(all(detail).front().top, head.bottom) << detail;
    }
    // The sender starts at the address's left edge and ends above it, by less than 5, so it reads
    // as one block with the address.
    EXPECT_NEAR(sender.left, address.left, 0.5);
    EXPECT_LT(sender.bottom, address.top);
    EXPECT_GT(sender.bottom, address.top - 5);
    EXPECT_LT(sender.bottom - sender.top, address.bottom - address.top) << "smaller than the letter's text";
    // Street and town on the sender's line.
    for (const char* word : {"Kirchstraße", "Quellbrunn"}) {
      bool onLine = false;
      // The town stands elsewhere in the letter too, so one box with the sender's lower edge is
      // enough.
      for (const Box& box : all(word)) onLine = onLine || std::abs(box.bottom - sender.bottom) < 0.3;
      EXPECT_TRUE(onLine) << word;
    }
  }
}

}  // namespace
}  // namespace letters
