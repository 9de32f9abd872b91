/*
 * Exercises the batch entry of insurance payments from the search copy through the dialog to the
 * posting. Most tests give a step that works inside the dialog and a list of later steps for the
 * windows that follow; the fixture opens the case set, runs StapelVEingabe against that script and
 * closes the tables again. Payments travel through the batch work area, and the outcome is read
 * back from the tables vv and tvv once the batch has ended. The modal calls return late, so a
 * script has to be complete before the batch starts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <optional>
#include <string>
#include <vector>

#include "insurance/insurance.h"
#include "insurance/insurance_testing.h"
#include "insurance/internal/payment_batch.h"
#include "invoices/invoices.h"
#include "invoices/scratch_table.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/db.h"
#include "rt/db/store_testing.h"
#include "rt/gui/gui.h"
#include "rt/os/listing.h"
#include "tables/catalogue.h"
#include "tables/installation.h"
#include "tables/table_sets.h"
#include "tables/tables_testing.h"
#include "tables/work_areas.h"

namespace insurance {
namespace {

using namespace rt::literals;
using rt::gui::fKey;
using rt::gui::kEnter;
using rt::gui::kEsc;
using Rows = std::vector<std::string>;

// The expected rows join these fields in this order, so "4711|1|12.03.2024|120.00|60.00" reads as
// case, slot, date, DM and EUR. A new order here would change the expected rows too.
const std::vector<std::string> kPaid = {"auftrnr", "bb", "bez_am", "bez_betrag", "bez_betreu"};

// Case 4711 with its AOK line in slot "1 " (100.00 DM / 50.00 EUR paid) and
// its Allianz line in slot "12"; case 4712 (Bernd Kunz) with one line.
class PaymentBatchTest : public testing::InsuranceTest {
 protected:
  PaymentBatchTest() {
    append("best", {{{"AUFTRNR", 4712}, {"NAME", "Kunz"}, {"VORNAME", "Bernd"}}});
    // Lines given without AUFTRNR come out under case 4711, as the expected rows show; the third
    // line has to name its case.
    addLines({{{"BB", "1 "}, {"VERSKZ", "AOK"}, {"ABRNAME", "AOK"}, {"BEZ_BETRAG", 100.0}, {"BEZ_BETREU", 50.0}},
              {{"BB", "12"}, {"VERSKZ", "ALLI"}, {"ABRNAME", "Allianz"}},
              {{"AUFTRNR", 4712}, {"BB", "1"}, {"VERSKZ", "ALLI"}, {"ABRNAME", "Allianz"}}});
  }

  // A batch line as the picker and the change handler leave it.
  struct Payment {
    double number;
    const char* slot;
    // May be empty; the posting then books the current day, which is 15.03.2024 in these tests.
    rt::Date paidOn;
    // The two amounts are stored as given, without conversion, so a test supplies matching pairs
    // such as 20 and 10.
    double dm;
    double eur;
  };
  // Writes over the batch table's existing lines from the first one on and appends none, so the
  // table must already have at least as many lines as there are payments. Lines after the last
  // payment stay as they were.
  static void enter(const std::vector<Payment>& payments) {
    rt::db::WorkArea& batch = rt::db::area(tables::kBatchLineArea);
    batch.goTop();
    for (const Payment& p : payments) {
      batch.put("auftrnr", rt::Value(p.number));
      batch.put("bb", rt::Value(p.slot));
      batch.put("bez_am", rt::Value(p.paidOn));
      batch.put("bez_betrag", rt::Value(p.dm));
      batch.put("bez_betreu", rt::Value(p.eur));
      batch.skip();
    }
    // The area now stands on the line after the last payment; a test that works on the first line
    // has to call goTop itself.
    batch.commit();
  }

  // Runs the batch over the case set: `step` works in the dialog; `later`
  // answers what comes after it.
  bool batch(const std::function<void(BatchDialog&)>& step, const Later& later) {
    // Comes first because StapelVEingabe expects the case and insurance line areas to be open
    // already.
    openCase();
    rt::gui::testing::DialogScript script;
    // The cast relies on the window name: the script hands over the window called batchDialog,
    // which is the BatchDialog that StapelVEingabe runs.
    script.then("batchDialog", [&step](QWidget& window) { step(static_cast<BatchDialog&>(window)); });
    for (const auto& [name, laterStep] : later) script.then(name, laterStep);
    // Comes back once the dialog and the windows after it have been answered, which is why the
    // script is filled beforehand.
    const bool answer = StapelVEingabe(nullptr);
    // A step still waiting means that an expected window never appeared, so a missing message
    // fails the test as well as a wrong one.
    EXPECT_TRUE(script.done());
    // Tests read the tables by name or reinstall them after this, and the next batch opens its
    // work areas anew.
    rt::db::closeAll();
    return answer;
  }

  // The posting after the batch is kept: the warning, gone on from, `later`,
  // and what the posting says at its end, kept in `said`.
  static Later posting(Later later, Rows* said) {
    // The closing message goes to the end and the warning to the front, so the windows are
    // answered as warning, `later`, result. `said` may be null when a test has no interest in the
    // text.
    later.push_back({"messageBox", choosing("ok", said)});
    later.insert(later.begin(), {"messageWindow", [](QWidget& window) {
                                   // The semicolons in the text StapelVEingabe passes show as line
                                   // breaks, and the blanks around them remain.
                                   EXPECT_EQ(told(window),
                                             "K E I N Benutzer darf jetzt \n während der Eingliederung \n "
                                             "Versicherungen  bearbeiten! \n  Weiter?");
                                   // Enter gives an answer other than "ESC", so the batch goes on
                                   // to postBatch.
                                   press(window, kEnter);
                                 }});
    return later;
  }

  // Enters the payments, keeps them with F10 and goes on at the warning; what
  // the posting says at its end goes to `said`.
  void post(const std::vector<Payment>& payments, Later later = {}, Rows* said = nullptr) {
    // An empty payment list takes the same way through F10, the warning and the posting, and ends
    // with the message that no lines were booked.
    EXPECT_TRUE(batch(
        [&payments](BatchDialog& dialog) {
          enter(payments);
          press(dialog, fKey(10));
        },
        posting(std::move(later), said)));
  }

  // "ver2" is the prefix StapelVEingabe gives its scratch table. Each open batch accounts for one
  // such file, so an empty list means the batch table was removed.
  std::vector<std::string> batchFiles() {
    std::vector<std::string> found;
    for (const std::string& file : files())
      if (file.starts_with("ver2")) found.push_back(file);
    return found;
  }
};

// The limit counts record numbers, not copied lines. Of 1502 records the copy takes 2 to 1502,
// which is 1501 lines; if record 1502 is deleted it drops out without record 1 moving up, which
// leaves 1500.
TEST_F(PaymentBatchTest, TheSearchCopyHoldsTheLatest1501LinesWithTheDeceasedsNames) {
  const struct {
    int stored;
    bool lastDeleted;
    rt::db::RecNo copied;
  } cases[] = {{1502, false, 1501}, {1502, true, 1500}, {1501, false, 1501}, {10, true, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    rt::db::closeAll();
    tables::installTable(tables::table("vv"), "C:\\QIRA\\");
    // The newest lines: one of case 4712, one of a case that is gone.
    std::vector<tables::Record> lines(static_cast<std::size_t>(c.stored - 3), tables::Record{{"AUFTRNR", 4711}});
    // With the line for case 4713 below these make up the three special lines: 1499 fillers and 3
    // give the 1502 stored.
    lines.push_back({{"AUFTRNR", 4712}, {"BB", "1"}, {"VERSKZ", "alli"}});
    lines.push_back({{"AUFTRNR", 4799}, {"BB", "2"}});
    addLines(lines);
    // Added by a call of its own, so that the deleted mark falls on the very last record and the
    // two lines searched for below stay in the copy.
    addLines({{{"AUFTRNR", 4713}, {"BB", "3"}}}, "vv", c.lastDeleted);
    openCase();
    buildSearchCopy();
    rt::db::WorkArea& copy = rt::db::area(tables::kPaymentSearchArea);
    EXPECT_EQ(copy.lastRec(), c.copied);
    copy.setOrder(1);
    // The key is the case number right-aligned in six places followed by the two-character slot: "
    // 4712" and "1 ".
    EXPECT_TRUE(copy.seek(rt::Value("  47121 ")));
    EXPECT_EQ(rt::trim(copy.get("name2").text()), "Kunz, Bernd");
    copy.setOrder(2);
    // The code was stored as "alli"; it is found in capitals because the index key is put in upper
    // case.
    EXPECT_TRUE(copy.seek(rt::Value("ALLI")));
    copy.setOrder(1);
    EXPECT_TRUE(copy.seek(rt::Value("  47992 ")));
    EXPECT_EQ(rt::trim(copy.get("name2").text()), "") << "no lone comma for a case that is gone";
    // The first eight characters are the time of day and differ from run to run, so they are cut
    // off before the comparison.
    EXPECT_EQ(rt::trimRight(screenLine(rt::console::console().screen().cursorRow())).substr(8),
              "  ...indiziert und fertig!");
  }
}

// Payments add to what the line already holds, and several for the same line within one batch
// share a triple. In the third case 100 + 20 + 30 gives 150.00 DM, 50 + 10 + 15 gives 75.00 EUR,
// and the later of the two dates stays.
TEST_F(PaymentBatchTest, APostedLineAddsItsPaymentToItsInsuranceLineInOneTriple) {
  const rt::Date march = rt::Date::fromYmd(2024, 3, 12);
  const rt::Date april = rt::Date::fromYmd(2024, 4, 2);
  const struct {
    const char* name;
    std::vector<Payment> payments;
    Rows lines;  // 4711's lines afterwards
    // A triple is three records in tvv, so one triple means a record count of 3 however many
    // payments went into it.
    int triples;
    const char* said;
  } cases[] = {
      {"slot 1 found as 01",
       {{4711, "01", march, 20, 10}},
       {"4711|1|12.03.2024|120.00|60.00", "4711|12||0.00|0.00"},
       1,
       "1 Zeile gebucht."},
      {"slot 12",
       {{4711, "12", march, 5, 2.5}},
       {"4711|1||100.00|50.00", "4711|12|12.03.2024|5.00|2.50"},
       1,
       "1 Zeile gebucht."},
      {"two payments, one triple, the later date",
       {{4711, "1", march, 20, 10}, {4711, "1", april, 30, 15}},
       {"4711|1|02.04.2024|150.00|75.00", "4711|12||0.00|0.00"},
       1,
       "2 Zeilen gebucht."},
      {"no date books today, no amount is a triple still",
       {{4711, "12", rt::Date(), 0, 0}},
       {"4711|1||100.00|50.00", "4711|12|15.03.2024|0.00|0.00"},
       1,
       "1 Zeile gebucht."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rt::db::closeAll();
    // Fresh tables for each case: amounts start from 100.00 and 50.00 again, tvv starts empty, and
    // the fixture's line for case 4712 is gone, which is why the expected rows name 4711 alone.
    for (const char* table : {"vv", "tvv"}) tables::installTable(tables::table(table), "C:\\QIRA\\");
    addLines({{{"BB", "1 "}, {"VERSKZ", "AOK"}, {"BEZ_BETRAG", 100.0}, {"BEZ_BETREU", 50.0}},
              {{"BB", "12"}, {"VERSKZ", "ALLI"}}});
    Rows said;
    post(c.payments, {}, &said);
    EXPECT_EQ(said, Rows{c.said});
    EXPECT_EQ(rows("vv", kPaid), c.lines);
    EXPECT_EQ(records("tvv"), 3 * c.triples);
    EXPECT_EQ(records("TTFL\\FVV"), 0);
    EXPECT_TRUE(batchFiles().empty());
  }
}

// A date and an amount typed into a line and not stored yet are posted when
// the batch is kept, by F10 or by Esc and "Ja".
TEST_F(PaymentBatchTest, ALineTypedAndNotStoredIsPostedWhicheverKeyKeepsTheBatch) {
  const struct {
    const char* name;
    int key;
    // Windows that come between the key and the warning: none for F10, the question whether to
    // keep the batch for Esc.
    Later first;
  } cases[] = {{"F10", fKey(10), {}}, {"Esc, Ja", kEsc, {{"messageBox", choosing("yes")}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rt::db::closeAll();
    for (const char* table : {"vv", "tvv"}) tables::installTable(tables::table(table), "C:\\QIRA\\");
    addLines({{{"BB", "12"}, {"VERSKZ", "ALLI"}}});
    Rows said;
    Later later = posting({}, &said);
    // These have to precede the warning, since the script answers windows in the order given.
    later.insert(later.begin(), c.first.begin(), c.first.end());
    EXPECT_TRUE(batch(
        [&](BatchDialog& dialog) {
          // The stored line has neither date nor amounts, so whatever is posted must come from the
          // typing below.
          enter({{4711, "12", rt::Date(), 0, 0}});
          // enter() left the area on the second line; the dialog must show the first one before
          // anything is typed into it.
          rt::db::area(tables::kBatchLineArea).goTop();
          dialog.refresh();
          retype(dialog, "bez_am", "12.03.2024");
          // Just the DM side is typed. The 10.00 EUR in the expected row is worked out from the 20
          // DM at a factor of 2 when the line is stored.
          retype(dialog, "bez_betrag", "20");
          // No F7 comes before this key, so the key itself has to get the typed values stored.
          press(dialog, c.key);
        },
        later));
    EXPECT_EQ(said, Rows{"1 Zeile gebucht."});
    EXPECT_EQ(rows("vv", kPaid), Rows{"4711|12|12.03.2024|20.00|10.00"});
  }
}

// While a triple is pending, a later payment rewrites it instead of adding another. A triple with
// one of the marks below is closed to that, and the next payment gets three new records.
TEST_F(PaymentBatchTest, ALaterPaymentMergesIntoAPendingTripleAndStartsANewOneAfterASentOrReceivedOne) {
  const rt::Date march = rt::Date::fromYmd(2024, 3, 12);
  post({{4711, "1", march, 20, 10}});
  post({{4711, "1", march, 5, 2.5}});
  // The first record keeps the 100.00 from before the first payment; the other two hold the latest
  // state, 100 + 20 + 5 = 125.00.
  EXPECT_EQ(rows("tvv", {"bb", "bez_betrag"}), (Rows{"1|100.00", "1|125.00", "1|125.00"}));
  // The two marks stand at different places in the field, one in the fourteenth and one in the
  // second position, and each must be enough to end the merging.
  for (const std::string& flag : {std::string(13, ' ') + "1", std::string(" 2")}) {
    SCOPED_TRACE(flag);
    {
      rt::db::WorkArea& tvv = rt::db::area(rt::db::freeArea());
      rt::db::OpenOptions alone;
      // post() has closed its tables by now, which leaves tvv free for exclusive use.
      alone.exclusive = true;
      ASSERT_TRUE(tvv.use("C:\\QIRA\\tvv", alone));
      // Marks the triples of earlier passes as well, so none is left to merge into. The count
      // therefore goes from 3 to 6 in the first pass and from 6 to 9 in the second.
      for (tvv.goTop(); !tvv.eof(); tvv.skip()) tvv.put("ttflag", rt::Value(flag));
      // Closed before the next post, which needs tvv for itself and could not share it with an
      // exclusive user.
      tvv.close();
    }
    const int before = records("tvv");
    post({{4711, "1", march, 1, 0.5}});
    EXPECT_EQ(records("tvv"), before + 3);
  }
}

// Each line left is named with what is missing: the case, or its insurance line.
TEST_F(PaymentBatchTest, ALineWithoutItsInsuranceLineIsLeftAndNamed) {
  const rt::Date march = rt::Date::fromYmd(2024, 3, 12);
  Rows said;
  // The second, fourth and fifth payments lack their target in three different ways: a slot the
  // case does not have, an unknown case, and a blank slot.
  post({{4711, "1", march, 20, 10},
        {4711, "7", march, 5, 2.5},
        {4712, "1", march, 1, 0.5},
        {99999, "1", march, 3, 1.5},
        {4712, "  ", march, 4, 2}},
       {}, &said);
  // "Zeile" counts the batch lines from 1, including those that were posted, so the clerk finds
  // the same number in the batch.
  EXPECT_EQ(said, Rows{"2 Zeilen gebucht.\n"
                       "Zeile 2: Auftrag 4711 hat keine Versicherungs-Zeile 7, nicht gebucht\n"
                       "Zeile 4: Auftrag 99999 nicht vorhanden, nicht gebucht\n"
                       "Zeile 5: Auftrag 4712 ohne Versicherungs-Zeile, nicht gebucht"});
  EXPECT_EQ(rows("vv", kPaid),
            (Rows{"4711|1|12.03.2024|120.00|60.00", "4711|12||0.00|0.00", "4712|1|12.03.2024|1.00|0.50"}));
  // Two lines posted make two triples of three records; the lines left behind add nothing to tvv.
  EXPECT_EQ(records("tvv"), 6);
}

// Three ways to end without a booking: leaving the dialog with "no", keeping the batch but
// stopping at the warning, and posting a batch without payments. In each the insurance lines stay
// as they were and the batch table is removed.
TEST_F(PaymentBatchTest, NothingIsPostedWhenTheUserLeavesWithoutOrStopsAtTheWarning) {
  const rt::Date march = rt::Date::fromYmd(2024, 3, 12);
  const Rows before = rows("vv", kPaid);
  EXPECT_TRUE(batch(
      [&](BatchDialog& dialog) {
        enter({{4711, "1", march, 20, 10}});
        press(dialog, kEsc);
        // "cancel" at the question returns to the dialog with the batch still open; the second Esc
        // is answered with "no" and ends it.
        EXPECT_TRUE(dialog.isVisible());
        press(dialog, kEsc);
      },
      {{"messageBox", choosing("cancel")}, {"messageBox", choosing("no")}}));
  EXPECT_TRUE(batch(
      [&](BatchDialog& dialog) {
        // Here the batch is kept, but Esc at the warning makes StapelVEingabe return before
        // postBatch is called.
        enter({{4711, "1", march, 20, 10}});
        press(dialog, kEsc);
      },
      {{"messageBox", choosing("yes")}, {"messageWindow", pressing(kEsc)}}));
  Rows said;
  post({}, {}, &said);
  EXPECT_EQ(said, Rows{"Keine Zeilen gebucht."});
  EXPECT_EQ(rows("vv", kPaid), before);
  EXPECT_EQ(records("tvv"), 0);
  EXPECT_TRUE(batchFiles().empty());
  // The search copy's work area is closed, yet its file stays. searchCopy() gives the name without
  // an extension.
  EXPECT_TRUE(rt::os::fileExists(searchCopy() + ".dbf"));
}

// The posting must read the line after it has the lock, not before. The other station raises the
// amount from 100 to 200 while holding it, so 200 + 20 = 220.00 is right, and 120.00 would mean
// that its change was lost.
TEST_F(PaymentBatchTest, APaymentForALineAnotherStationHoldsWaitsAndIsAddedToWhatThatStationSaved) {
  std::optional<tables::testing::OtherStation> claims;
  claims.emplace([] {
    rt::db::listHeldRecords();
    rt::db::setStationName("PC2");
    rt::db::setStationActivity("Versicherung zu Auftrag 4711");
    rt::db::WorkArea& lines = rt::db::area(rt::db::freeArea());
    rt::db::OpenOptions shared;
    shared.alias = "ANDERER";
    // A false answer shows up as holding() being false, so the test stops early if record 1 could
    // not be locked.
    if (!lines.use("C:\\QIRA\\vv", shared) || !lines.lock(1)) return false;
    lines.goTo(1);
    lines.put("bez_betrag", rt::Value(200));
    lines.commit();
    return true;
  });
  ASSERT_TRUE(claims->holding());
  Rows said;
  post({{4711, "1", rt::Date::fromYmd(2024, 3, 12), 20, 10}}, {{"messageWindow", [&](QWidget& window) {
                                                                  said.push_back(told(window));
                                                                  // The other station lets go before Enter is pressed,
                                                                  // so the next try at the lock can succeed.
                                                                  claims.reset();
                                                                  press(window, kEnter);
                                                                }}});
  EXPECT_EQ(said, Rows{"Satz 1 zu Auftrag 4711 in VV.DBF\nist z.Zt. an der Station PC2\n(Versicherung zu Auftrag "
                       "4711)\ngesperrt!"});
  // The first row is record 1, the locked line. Its EUR side was not touched by the other station
  // and goes from 50 to 60.
  EXPECT_EQ(rows("vv", kPaid)[0], "4711|1|12.03.2024|220.00|60.00");
}

// Both batches use the same prefix and still get separate files: two while they run side by side,
// one once this station's batch has ended.
TEST_F(PaymentBatchTest, TwoBatchesAtOnceHaveBatchTablesOfTheirOwn) {
  tables::testing::OtherStation other([] {
    rt::memvars().set("schdat", "1110100");
    tables::DATEI();
    // Created on the heap so that the table outlasts the lambda; a local one would take its file
    // with it on return.
    return new invoices::ScratchTable(tables::kBatchLineArea, "ver2", tables::kInsuranceLineArea) != nullptr;
  });
  ASSERT_TRUE(other.holding());
  EXPECT_TRUE(batch(
      [&](BatchDialog& dialog) {
        EXPECT_EQ(batchFiles().size(), 2u);
        press(dialog, kEsc);
      },
      {{"messageBox", choosing("no")}}));
  EXPECT_EQ(batchFiles().size(), 1u);
}

// Does not use batch(), because that would open the case set. With the pre-need set open
// StapelVEingabe shows its message and returns true, and no dialog comes up for the script to
// answer.
TEST_F(PaymentBatchTest, TheBatchServesFuneralCasesOnly) {
  rt::memvars().set("schdat", "1110100");
  tables::VDATEI();
  Rows said;
  rt::gui::testing::DialogScript script;
  script.then("messageBox", choosing("ok", &said));
  EXPECT_TRUE(StapelVEingabe(nullptr));
  EXPECT_TRUE(script.done());
  EXPECT_EQ(said, Rows{"Die Stapel-Eingabe von Versicherungs-Zahlungen gilt nur für Bestattungsaufträge, nicht für "
                       "Vorverträge."});
}

TEST_F(PaymentBatchTest, TheChangeHandlerStoresTheDateAndBothSidesOfTheAmount) {
  // The side that was typed decides the other: 100 EUR times 1.95583 is stored as 195.58 DM, and
  // 195,58 DM divided by it as 100.00 EUR. A factor of 0 leaves the other side at 0.00. A date
  // without a year, "12.03.", gets 2024.
  const struct {
    const char* name;
    bool dm;
    double factor;
    const char* amount;
    const char* date;
    const char* stored;
  } cases[] = {
      {"DM at 2", true, 2, "100", "12.03.", "4711|12.03.2024|100.00|50.00"},
      {"EUR at 1.95583", false, 1.95583, "100", "01.02.2024", "4711|01.02.2024|195.58|100.00"},
      {"DM at 1.95583", true, 1.95583, "195,58", "", "4711||195.58|100.00"},
      {"factor 0", false, 0, "10", "", "4711||0.00|10.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lead(c.dm, c.factor);
    EXPECT_TRUE(batch(
        [&](BatchDialog& dialog) {
          auto* number = rt::gui::testing::find<rt::gui::EntryField>(dialog, "oSle");
          number->setFocus();
          rt::gui::testing::type(dialog, "4711");
          retype(dialog, c.dm ? "bez_betrag" : "bez_betreu", c.amount);
          retype(dialog, "bez_am", c.date);
          // F7 stores the line while the dialog stays open, so the work area can be compared
          // before Esc discards the batch.
          press(dialog, fKey(7));
          const rt::db::WorkArea& line = rt::db::area(tables::kBatchLineArea);
          // An empty date is written as an empty string here, which gives the "||" in the expected
          // text.
          EXPECT_EQ(rt::trim(rt::formatNumber(line.get("auftrnr").num(), 6, 0)) + "|" +
                        (line.get("bez_am").date().empty() ? std::string() : line.get("bez_am").date().text()) + "|" +
                        rt::trim(rt::formatNumber(line.get("bez_betrag").num(), 10, 2)) + "|" +
                        rt::trim(rt::formatNumber(line.get("bez_betreu").num(), 10, 2)),
                    c.stored);
          press(dialog, kEsc);
        },
        {{"messageBox", choosing("no")}}));
  }
}

TEST_F(PaymentBatchTest, AnImpossibleDateIsRefusedAndWhatWasTypedStays) {
  Rows said;
  EXPECT_TRUE(batch(
      [&](BatchDialog& dialog) {
        retype(dialog, "bez_am", "31.02.");
        // F7 runs into the date check and brings up the first message box; the second one belongs
        // to Esc.
        press(dialog, fKey(7));
        EXPECT_EQ(typed(dialog, "bez_am"), "31.02.");
        press(dialog, kEsc);
      },
      {{"messageBox", choosing("ok", &said)}, {"messageBox", choosing("no")}}));
  EXPECT_EQ(said, Rows{"Ungültiges Datum im Feld \"Datum\": 31.02."});
}

// Leading zeros and lower case make no difference to the search, and F10 takes a line just as
// Enter does. After Esc the batch line is still blank, which reads "0|||": number 0 and three
// empty texts.
TEST_F(PaymentBatchTest, ThePickerFindsTheLineByNumberCodeOrNameAndEscTakesNothing) {
  const struct {
    const char* field;
    const char* typed;
    const char* button;
    int key;  // in the picker
    const char* taken;
  } cases[] = {
      {"oSle", "4712", "~Such", kEnter, "4712|ALLI|1|Allianz"},
      {"oSle", "004712", "~Such", kEnter, "4712|ALLI|1|Allianz"},
      {"oSle1", "aok", "~Kennz", kEnter, "4711|AOK|1|AOK"},
      {"oSle0", "kunz", "~Name", fKey(10), "4712|ALLI|1|Allianz"},
      {"oSle0", "kunz", "~Name", kEsc, "0|||"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.button);
    EXPECT_TRUE(batch(
        [&](BatchDialog& dialog) {
          auto* field = rt::gui::testing::find<rt::gui::EntryField>(dialog, c.field);
          field->setFocus();
          rt::gui::testing::type(dialog, c.typed);
          // The buttons are told apart by their captions, and the tilde is part of the caption.
          for (auto* button : dialog.findChildren<rt::gui::PushButton*>())
            if (button->caption() == c.button) rt::gui::testing::click(*button);
          const rt::db::WorkArea& line = rt::db::area(tables::kBatchLineArea);
          EXPECT_EQ(rt::trim(rt::formatNumber(line.get("auftrnr").num(), 6, 0)) + "|" +
                        rt::trim(line.get("verskz").text()) + "|" + rt::trim(line.get("bb").text()) + "|" +
                        rt::trim(line.get("abrname").text()),
                    c.taken);
          press(dialog, kEsc);
        },
        {{"linePicker", pressing(c.key)}, {"messageBox", choosing("no")}}));
  }
}

// A case the search copy lacks opens no list: the clerk reads why and stays
// in the order-number field, the number marked, so that the next one typed
// replaces it; the batch line keeps the payment typed into it. Taken past the
// copy's end, the picker takes nothing either.
TEST_F(PaymentBatchTest, ACaseOutsideTheSearchCopyIsToldWhyAndTheBatchLineKeepsItsCase) {
  rt::db::closeAll();
  // A new vv drops the fixture's lines, so the record numbers below start at 1.
  tables::installTable(tables::table("vv"), "C:\\QIRA\\");
  // Case 4713 gets a line that is too old for the copy, case 4714 gets none at all; each leads to
  // a message of its own.
  append("best", {{{"AUFTRNR", 4713}, {"NAME", "Alt"}, {"VORNAME", "Otto"}},
                  {{"AUFTRNR", 4714}, {"NAME", "Ohne"}, {"VORNAME", "Vera"}}});
  // Case 4713's line is older than the 1501 newest.
  addLines({{{"AUFTRNR", 4713}, {"BB", "1"}, {"VERSKZ", "AOK"}}});
  // With the line above this makes 1502 records. The copy starts at 1502 - 1501 + 1 = 2 and so
  // misses record 1, the line of case 4713.
  addLines(std::vector<tables::Record>(1501, tables::Record{{"BB", "1"}, {"VERSKZ", "AOK"}, {"ABRNAME", "AOK"}}));
  const std::string older =
      "Auftrag 4713 steht nicht in der Liste: sie hält nur die 1501 zuletzt angelegten Versicherungszeilen, "
      "kopiert beim Start dieser Stapel-Eingabe.\nDie Zahlung bitte in der Bestattungs-Maske unter \"Vers\" "
      "eintragen.";
  using rt::gui::alt;
  const struct {
    int field;  // the key into it
    const char* typed;
    int search;
    const char* told;
    const char* then;  // typed next, which finds the case
  } cases[] = {
      {alt('A'), "4713", alt('S'), older.c_str(), "4711"},
      {alt('A'), "04713", alt('S'), older.c_str(), "4711"},
      {alt('A'), "4714", alt('S'),
       "Auftrag 4714 steht nicht in der Liste: er hat keine Versicherung.\nVersicherungen legt die Bestattungs-Maske "
       "unter \"Vers\" an.",
       "4711"},
      {alt('A'), "815", alt('S'), "Auftrag 815 steht nicht in der Liste: einen Auftrag 815 gibt es nicht.", "4711"},
      {alt('V'), "zzz", alt('N'), "Keine Versicherungszeile übernommen: die Liste stand hinter ihrer letzten Zeile.",
       "meyer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Rows said;
    Later later;
    // A search by name opens the list even when nothing matches, and Enter there is pressed past
    // the last line. The searches by number go straight to the message, without a list.
    if (c.search == alt('N')) later.push_back({"linePicker", pressing(kEnter)});
    later.push_back({"messageBox", choosing("ok", &said)});
    // Answers the second search, which finds its case and opens the list.
    later.push_back({"linePicker", pressing(kEnter)});
    later.push_back({"messageBox", choosing("no")});
    EXPECT_TRUE(batch(
        [&](BatchDialog& dialog) {
          // The payment names no insurer, so an empty verskz after the first search proves that
          // nothing was taken over, and "AOK" after the second that a line was.
          enter({{4711, "1", rt::Date::fromYmd(2024, 3, 12), 40, 20}});
          const rt::db::WorkArea& line = rt::db::area(tables::kBatchLineArea);
          rt::db::area(tables::kBatchLineArea).goTop();
          const auto search = [&](const char* text) {
            rt::gui::testing::type(dialog, text);
            press(dialog, c.search);
            // Lets queued events run before the focus and the line are checked.
            QApplication::processEvents();
          };
          press(dialog, c.field);
          QWidget* field = dialog.focusWidget();
          search(c.typed);
          EXPECT_EQ(dialog.focusWidget(), field);
          // The line keeps 4711 although another number was typed.
          EXPECT_EQ(line.get("auftrnr").num(), 4711);
          EXPECT_EQ(rt::trim(line.get("verskz").text()), "");
          EXPECT_EQ(line.get("bez_betreu").num(), 20);
          // Typed without clearing the field first; this works because the old text is marked and
          // gets replaced.
          search(c.then);
          EXPECT_EQ(rt::trim(line.get("verskz").text()), "AOK");
          // Taking a line over fills in the insurance and leaves the amounts alone.
          EXPECT_EQ(line.get("bez_betreu").num(), 20);
          press(dialog, kEsc);
        },
        later));
    EXPECT_EQ(said, Rows{c.told});
  }
}

// Posted by a station cut off before each of its writes in turn: the
// insurance lines and their triples are as before the posting or as after it.
TEST_F(PaymentBatchTest, APostingCutAtAnyWriteLeavesTheLinesAndTriplesAsBeforeOrAsAfterIt) {
  // The drive as it is now is the state that each cut run starts from.
  keepDrive();
  rt::db::testing::CutStore run;
  // The two tables that are compared after a cut; they have to change together.
  run.tables = tables::testing::watched({"vv", "tvv"});
  run.reset = [this] { restoreDrive(); };
  // The batch as the dialog leaves it, and its posting.
  run.store = [this] {
    openCase();
    invoices::ScratchTable batch(tables::kBatchLineArea, "ver2", tables::kInsuranceLineArea);
    // One line more than there are payments, so the posting also meets a blank line.
    batch.fillTo(4);
    const rt::Date march = rt::Date::fromYmd(2024, 3, 12);
    // The two payments of case 4711 go to different slots with case 4712 between them, so three
    // insurance lines are written.
    enter({{4711, "1", march, 20, 10}, {4712, "1", march, 1, 0.5}, {4711, "12", march, 5, 2.5}});
    EXPECT_TRUE(postBatch(nullptr));
  };
  // Guards against a run with hardly any writes, which would pass without having tested much.
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 20u);
}

}  // namespace
}  // namespace insurance
