/*
 * Drives Radio() against real tables and checks what reaches the record, the sheet and the message
 * boxes. A test stores a case, opens its table and passes runRadio a step that chooses, types and
 * presses keys on the open page; the fields, locks and file are examined once the page has closed.
 * Message boxes that come up meanwhile are answered by further steps, which note their text. Other
 * stations are played by separate holders of the same table, so that waiting and merging run as
 * they would between two workplaces.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "print/print_state.h"
#include "questionnaire/answer_record.h"
#include "questionnaire/questionnaire.h"
#include "questionnaire/questionnaire_testing.h"
#include "rt/core/codepage.h"
#include "rt/db/process_testing.h"
#include "rt/db/workareas.h"
#include "rt/gui/dialog.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/label.h"

namespace questionnaire {
namespace {

using namespace rt::literals;
using rt::gui::testing::find;
using rt::gui::testing::press;
using testing::choose;
using testing::shown;
using testing::typeInto;

// What both SONST1 and SONST2 read as when never written. A written SONST1 fills the same 28: the
// marker, seven answer digits, two times of five characters and a date of ten.
const std::string kBlank28(28, ' ');

class QuestionnairePage : public testing::QuestionnaireTest {
 protected:
  // SONST1 is given as raw text, so a test can also start from an unwritten field or from digits
  // the page has no button for.
  void caseWith(std::string_view table, const std::string& sonst1, const std::string& sonst3 = {}) {
    append(table, {{{"AUFTRNR", 4711.0}, {"NAME", "Meier"}, {"SONST1", sonst1}, {"SONST3", sonst3}}});
    openTable(table);
  }
  static bool chosen(QWidget& page, const char* button) { return find<QAbstractButton>(page, button)->isChecked(); }
  // Answers the message box that comes with its button, noting its text;
  // every box here comes on its own, so the clerk reads it first.
  Step answered(const char* button = "ok") {
    return [this, button](QWidget& box) {
      rt::gui::testing::hesitate();
      // Noted before the click, because the click ends the box.
      told.push_back(static_cast<QMessageBox&>(box).text().toStdString());
      rt::gui::testing::click(*find<QAbstractButton>(box, button));
    };
  }

  // Grows with every box answered; a test with several cases clears it before each one to count
  // only its own.
  std::vector<std::string> told;
};

using Close = std::function<void(QWidget&)>;
// The two keys post a close while the third closes the window directly, and all of them have to
// end in the same close handler.
const std::pair<const char*, Close> kWaysOut[] = {
    {"Esc", [](QWidget& page) { press(page, rt::gui::kEsc); }},
    {"F10", [](QWidget& page) { press(page, rt::gui::fKey(10)); }},
    {"close box", [](QWidget& page) { page.close(); }},
};

// A page only looked at, or whose choice was taken back, leaves the record as
// it was, also a never written one: no marker, no lock.
TEST_F(QuestionnairePage, APageOnlyLookedAtWritesNothingByAnyWayOut) {
  caseWith("best", "");
  const std::string before = dataFile("best.dbf");
  for (const auto& [name, close] : kWaysOut) {
    // The second pass changes a choice and a time and then undoes both. The page compares its
    // answers with those it opened with, so this has to count as no change.
    for (const bool takenBack : {false, true}) {
      runRadio([&](QWidget& page) {
        for (const char* none : {"nG1_0", "nG2_0", "nG3_0", "nG4_0", "nG5_0", "nG6_0"})
          EXPECT_TRUE(chosen(page, none)) << none;
        for (const char* entry : {"nAnf", "nEnd", "dDat", "cSonst2a", "cSonst2b", "cSonst3"})
          EXPECT_EQ(shown(page, entry), "") << entry;
        if (takenBack) {
          choose(page, "nG3_2");
          typeInto(page, "nAnf", "9,30");
          choose(page, "nG3_0");
          typeInto(page, "nAnf", "");
        }
        close(page);
      });
      EXPECT_EQ(stored("SONST1"), kBlank28) << name;
      EXPECT_EQ(stored("SONST2"), kBlank28) << name;
      EXPECT_FALSE(rt::db::area(1).isLocked(1)) << name;
      // Brings any pending change into the file first; without it a stray write could still be
      // waiting and the comparison would miss it.
      rt::db::area(1).commit();
      EXPECT_EQ(dataFile("best.dbf"), before) << name;
    }
  }
}

TEST_F(QuestionnairePage, EveryWayOutWritesAChangeWithTheMarker) {
  caseWith("best", "");
  for (const auto& [name, close] : kWaysOut) {
    bool closed = false;
    runRadio([&](QWidget& page) {
      choose(page, "nG3_2");
      close(page);
      // Esc and F10 only post the close, so it has to be delivered before the page can be asked
      // whether it still runs.
      QCoreApplication::sendPostedEvents();
      closed = !static_cast<rt::gui::Dialog&>(page).isRunning();
    });
    EXPECT_TRUE(closed) << name;
    // The fourth digit is nG3. Times of 0 are written as 0.00, and an empty date keeps only its
    // dots.
    EXPECT_EQ(stored("SONST1"), "~0002000 0.00 0.00  .  .    ") << name;
    EXPECT_EQ(stored("SONST2"), kBlank28) << name;
    EXPECT_TRUE(rt::db::area(1).isLocked(1)) << name;
    // Blanks the field again, so that the next way out also starts from an unwritten record.
    rt::db::area(1).put("SONST1", rt::Value(""));
  }
}

// Covers both case tables with one set of inputs, from the typed form through the printed sheet to
// the stored fields.
TEST_F(QuestionnairePage, WhatIsChosenAndTypedIsStoredAndPrintedAsShown) {
  for (const char* table : {"best", "vbest"}) {
    SCOPED_TRACE(table);
    caseWith(table, "", "alter Text");
    runRadio([&](QWidget& page) {
      choose(page, "nG1a_8");
      // The second row clears the first: the stored digits begin with 03, not 83.
      choose(page, "nG1b_3");
      choose(page, "nG2_2");
      choose(page, "nG5_4");
      // The short forms are deliberate: "9,3" means 9.30, a colon separates as well, and "1.3."
      // gets its year filled in.
      typeInto(page, "nAnf", "9,3");
      typeInto(page, "nEnd", "10:15");
      typeInto(page, "dDat", "1.3.");
      typeInto(page, "cSonst2a", "Wohnzimmer");
      typeInto(page, "cSonst2b", "Nachbarin");
      typeInto(page, "cSonst3", "Grabstein");
      press(page, rt::gui::alt('D'));
      EXPECT_EQ(printedAt(37, 24, 10), "von:  9.30");
      EXPECT_EQ(printedAt(37, 52, 16), "Dat.: 01.03.2024");
      EXPECT_EQ(printedAt(49, 52, 10), "Grabstein ");
      EXPECT_EQ(printedAt(56, 38, 11), "Nr.:   4711");
      // Printing takes the entries and shows them again, so the field now holds the time in its
      // stored five-character form.
      EXPECT_EQ(shown(page, "nAnf"), " 9.30");
      EXPECT_EQ(stored("SONST3").substr(0, 10), "alter Text") << "printing writes nothing";
    });
    EXPECT_EQ(stored("SONST1"), "~0320040 9.3010.1501.03.2024");
    EXPECT_EQ(stored("SONST2"), "Wohnzimmer    Nachbarin     ");
    EXPECT_EQ(rt::trim(stored("SONST3")), "Grabstein");
    // The next pass opens another table, so this one has to be closed first.
    rt::db::closeAll();
  }
}

TEST_F(QuestionnairePage, RawAnswersStayUntilTheirGroupIsChosen) {
  // The digits are 3 and 5 for the two branch rows, which the page itself would not leave set
  // together, and 9 for nG2, whose buttons end at 5.
  caseWith("best", "~3591048 9.3010.1503.03.2016");
  runRadio([](QWidget& page) {
    EXPECT_FALSE(chosen(page, "nG1_0"));
    for (int value = 0; value <= 5; ++value) {
      const std::string button = "nG2_" + std::to_string(value);
      EXPECT_FALSE(chosen(page, button.c_str())) << button;
    }
    EXPECT_EQ(shown(page, "dDat"), "03.03.2016");
  });
  EXPECT_EQ(stored("SONST1"), "~3591048 9.3010.1503.03.2016");
  // Choosing in the second row replaces 35 by 02. The 9 and everything after it are written back
  // as they were, though no button shows that 9.
  runRadio([](QWidget& page) { choose(page, "nG1b_2"); });
  EXPECT_EQ(stored("SONST1"), "~0291048 9.3010.1503.03.2016");
}

TEST_F(QuestionnairePage, TheFirstBranchRowNamesTheInstallationsBranchesOnPageAndSheet) {
  // Three branches are named, so the buttons from the fourth on fall back to their number, and the
  // eighth keeps its own caption.
  root_.write("C/QIRA/ZENTRALE.INI", "Filiale=BA 45\r\nFiliale=CO 6\r\nFiliale=DU 78\r\n");
  caseWith("best", "~2000000");
  runRadio([](QWidget& page) {
    const std::pair<const char*, const char*> captions[] = {{"nG1a_1", "BA"}, {"nG1a_2", "CO"}, {"nG1a_3", "DU"},
                                                            {"nG1a_4", "4"},  {"nG1a_7", "7"},  {"nG1a_8", "sonst."}};
    for (const auto& [button, caption] : captions)
      EXPECT_EQ(find<QAbstractButton>(page, button)->text().toStdString(), caption) << button;
    press(page, rt::gui::alt('D'));
  });
  // The stored 2 marks the second branch, and the sheet uses the same names as the page.
  EXPECT_EQ(printedRows().at(31), "          o BA   x CO   o DU   o 4    o 5    o 6    o 7    o sonst.");
}

// A time or date that cannot be read is refused, naming its field, when the
// page is to close: the page stays open on that field with the text typed and
// writes nothing; once it is mended the page closes and writes it.
TEST_F(QuestionnairePage, ATimeOrDateThatCannotBeReadKeepsThePageOpenOnItsField) {
  // Each case spoils one of the three entries, so the expected result differs from this text only
  // in the mended part.
  const std::string before = "~0000000 9.3010.15  .  .    ";
  const struct {
    const char* field;
    const char* wrong;
    const char* refusal;
    const char* mended;
    const char* stored;
  } cases[] = {
      {"nAnf", "25:99", "von: 25:99 ist keine gültige Uhrzeit", "9,45", "~0000000 9.4510.15  .  .    "},
      {"nEnd", "-10", "bis: -10 ist keine gültige Uhrzeit", "11:20", "~0000000 9.3011.20  .  .    "},
      {"dDat", "31.02.2025", "Dat: 31.02.2025 ist kein gültiges Datum.", "1.3.2025", "~0000000 9.3010.1501.03.2025"},
  };
  caseWith("best", before);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    told.clear();
    runRadio(
        [&](QWidget& page) {
          typeInto(page, c.field, c.wrong);
          press(page, rt::gui::kEsc);
          // Without delivering the posted close, the page would still be running simply because
          // nothing had tried to close it.
          QCoreApplication::sendPostedEvents();
          EXPECT_TRUE(static_cast<rt::gui::Dialog&>(page).isRunning());
          EXPECT_EQ(page.focusWidget(), find<QWidget>(page, c.field));
          EXPECT_EQ(shown(page, c.field), c.wrong);
          EXPECT_EQ(stored("SONST1"), before);
          typeInto(page, c.field, c.mended);
          press(page, rt::gui::kEsc);
        },
        {{"messageBox", answered()}});
    // Esc was pressed twice but only the first try is refused; a second message would mean that
    // the mended text was not read.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(c.refusal), std::string::npos) << told[0];
    EXPECT_EQ(stored("SONST1"), c.stored);
    // Restores the starting text under a lock, so the next case does not inherit this one's mended
    // value.
    ASSERT_TRUE(rt::db::area(1).lock());
    rt::db::area(1).put("SONST1", rt::Value(before));
  }
}

TEST_F(QuestionnairePage, APrinterThatFailsSaysSoAndKeepsThePageWithItsAnswers) {
  caseWith("best", "");
  recorder_->setPortFails(true);
  // The box is answered with "no", which gives up printing rather than trying the failed port
  // again.
  runRadio(
      [this](QWidget& page) {
        choose(page, "nG2_5");
        typeInto(page, "nAnf", "9,3");
        press(page, rt::gui::alt('D'));
        // The box has come and gone by the time the key press returns, so the page can be examined
        // straight away.
        EXPECT_EQ(told.size(), 1u);
        EXPECT_TRUE(static_cast<rt::gui::Dialog&>(page).isRunning());
        EXPECT_TRUE(chosen(page, "nG2_5"));
        EXPECT_FALSE(print::printing());
      },
      {{"messageBox", answered("no")}});
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("Nicht gedruckt: Drucker antwortet nicht (LPT1).\nNochmal drucken?"), std::string::npos)
      << told[0];
  // The answers are unaffected by the failed print and are written when the page closes: 5 in the
  // third digit for nG2, and the time typed as "9,3".
  EXPECT_EQ(stored("SONST1").substr(0, 13), "~0050000 9.30");
}

TEST_F(QuestionnairePage, TheFontFollowsTheDesktopWidthAndTheBoxesItsScaleWithNoCaptionCut) {
  struct Case {
    rt::gui::Size desktop;
    int points;
    rt::gui::Pos top;
    rt::gui::Pos bottom;
  };
  // Widths 1000 and 1001 lie on either side of the font change. Positions are cut to whole pixels:
  // at 1000 the scale is 1.25, the top box lies at 562.5 cut to 562, a row is 25 high, and box 7
  // lies 22 rows lower at 12. At 1001 the top is 563, which puts box 7 at 13.
  const Case cases[] = {
      {{800, 600}, 8, {10, 450}, {10, 10}},
      {{1000, 750}, 8, {12, 562}, {12, 12}},
      {{1001, 751}, 12, {12, 563}, {12, 13}},
      {{1280, 1024}, 12, {16, 720}, {16, 16}},
  };
  caseWith("best", "");
  for (const Case& c : cases) {
    rt::gui::setDesktopSize(c.desktop);
    runRadio([&c](QWidget& page) {
      EXPECT_EQ(page.font().pointSize(), c.points) << c.desktop.width;
      EXPECT_EQ(rt::gui::position(*find(page, "box1")), c.top) << c.desktop.width;
      EXPECT_EQ(rt::gui::position(*find(page, "box7")), c.bottom) << c.desktop.width;
      EXPECT_EQ(static_cast<rt::gui::Dialog&>(page).title(), "Statistik-Seite");
      // Covers every radio button, since captions that are too wide are expected to have been set
      // in a smaller font.
      for (QRadioButton* choice : page.findChildren<QRadioButton*>())
        EXPECT_LE(choice->sizeHint().width(), choice->width())
            << c.desktop.width << " " << choice->objectName().toStdString() << " is cut";
      // A place text of fourteen characters is seen whole in its field.
      const QWidget& place = *find(page, "cSonst2a");
      EXPECT_LE(QFontMetrics(place.font()).horizontalAdvance(QStringLiteral("Wohnzimmer bei")) + 8, place.width())
          << c.desktop.width;
    });
  }
}

TEST_F(QuestionnairePage, ARecordHeldElsewhereKeepsTheCloseWaitingAndIsLeftLocked) {
  append("best", {{{"AUFTRNR", 4711.0}}});
  std::optional<tables::testing::OtherStation> other;
  // The other station has to hold the record before the page opens, or the close would get the
  // lock without waiting.
  other.emplace([] {
    rt::db::WorkArea& station = rt::db::area(1);
    return station.use("C:\\QIRA\\best") && station.lock(1);
  });
  ASSERT_TRUE(other->holding());
  openTable("best");
  int waited = 0;
  runRadio([](QWidget& page) { choose(page, "nG4_1"); }, {{"messageWindow", [&](QWidget& window) {
                                                             ++waited;
                                                             EXPECT_EQ(find<rt::gui::Label>(window, "line1")->caption(),
                                                                       "Auftrag 4711 in BEST.DBF");
                                                             // While the close is waiting, the record must still
                                                             // be as it was.
                                                             EXPECT_EQ(stored("SONST1"), kBlank28);
                                                             // Ends the other station before the button is
                                                             // clicked, so the lock is free at the next try and
                                                             // the waiting window comes only once.
                                                             other.reset();
                                                             rt::gui::testing::click(*find<QPushButton>(window, "ok"));
                                                           }}});
  EXPECT_EQ(waited, 1);
  EXPECT_EQ(stored("SONST1").substr(0, 8), "~0000100");
  EXPECT_TRUE(rt::db::area(1).isLocked(1));
}

TEST_F(QuestionnairePage, WhatAnotherStationStoredWhileThePageWasOpenStaysUnlessChangedHere) {
  caseWith("best", "", "alte Bemerkung");
  runRadio([](QWidget& page) {
    // Runs as a process of its own and changes only SONST3, while the page changes only SONST1.
    // The exit code tells whether it could open and lock the table.
    const pid_t other = rt::db::testing::spawn([] {
      rt::db::WorkArea& station = rt::db::area(40);
      if (!station.use("C:\\QIRA\\best", {.alias = "ANDERE"}) || !station.lock(1)) return 1;
      station.goTo(1);
      station.put("SONST3", rt::Value("neue Bemerkung"));
      station.commit();
      return 0;
    });
    // Waits until the other station is done, so its text is stored before the page closes and
    // merges.
    ASSERT_EQ(rt::db::testing::exitCode(other), 0);
    choose(page, "nG3_2");
  });
  // The page opened with the old remark and did not touch it, so its own copy must not overwrite
  // the newer one.
  EXPECT_EQ(rt::trim(stored("SONST3")), "neue Bemerkung");
  EXPECT_EQ(stored("SONST1").substr(0, 8), "~0002000");
}

// The other station chose another place and a referral, both in SONST1: only
// the place is asked about, by its caption, not by the stored digits.
TEST_F(QuestionnairePage, AnAnswerBothStationsChangedIsAskedAboutAsThePageShowsIt) {
  const struct {
    const char* answer;
    const char* sonst1;
  } cases[] = {{"yes", "~0002010"}, {"no", "~0003010"}};
  caseWith("best", "");
  for (const auto& c : cases) {
    told.clear();
    runRadio(
        [](QWidget& page) {
          const pid_t other = rt::db::testing::spawn([] {
            rt::db::WorkArea& station = rt::db::area(40);
            if (!station.use("C:\\QIRA\\best", {.alias = "ANDERE"}) || !station.lock(1)) return 1;
            station.goTo(1);
            // The page chooses place 2 against the 3 stored here, so both differ from the 0 read
            // at the start and the clerk is asked. The referral changed only here and is taken
            // over without a question.
            station.put("SONST1", rt::Value(encodeSonst1({.nG3 = 3, .nG5 = 1})));
            station.commit();
            return 0;
          });
          ASSERT_EQ(rt::db::testing::exitCode(other), 0);
          choose(page, "nG3_2");
        },
        {{"messageBox", answered(c.answer)}});
    // One box only: a second would mean that the referral was asked about as well.
    ASSERT_EQ(told.size(), 1u) << c.answer;
    EXPECT_EQ(told[0],
              "Auftrag 4711 wurde inzwischen an anderer Station geändert: Statistik-Seite, Gesprächsort\n"
              "hier eingegeben: \"Zentrale\"\nan anderer Station: \"Filiale\"\n"
              "Soll der hier eingegebene Wert gelten?");
    // The fourth digit follows the clerk's answer, 2 for "yes" and 3 for "no", while the sixth is
    // 1 either way.
    EXPECT_EQ(stored("SONST1").substr(0, 8), c.sonst1) << c.answer;
    rt::db::area(1).put("SONST1", rt::Value(""));  // still locked by the page
    rt::db::area(1).commit();
    // The page leaves its record locked; unless that lock is given up, the other station of the
    // next case could not get it.
    rt::db::area(1).unlockAll();
  }
}

TEST_F(QuestionnairePage, WithoutARecordNothingOpensAndNothingIsWritten) {
  caseWith("best", "");
  rt::db::area(1).goBottom();
  // Stepping past the last record leaves the table open at its end, the state in which Radio()
  // finds no case to write to.
  rt::db::area(1).skip();
  // Scripted directly, as no page opens that a step could be given.
  rt::gui::testing::DialogScript script;
  script.then("messageBox", answered());
  Radio();
  EXPECT_TRUE(script.done());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("kein Auftrag"), std::string::npos) << told[0];
  // Back to the only record, to see that it was left unwritten.
  rt::db::area(1).goTop();
  EXPECT_EQ(stored("SONST1"), kBlank28);
}

}  // namespace
}  // namespace questionnaire
