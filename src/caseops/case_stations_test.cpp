// Two workstations on one case: the other process deletes it, holds it, or
// saves it while this one has it in the form.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "caseops/caseops.h"
#include "caseops/caseops_testing.h"
#include "exchange/record_image.h"
#include "exchange/recorder.h"
#include "rt/core/memvars.h"
#include "rt/db/edit_base.h"
#include "rt/db/process_testing.h"
#include "rt/db/record_lock.h"
#include "rt/db/settings.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/dialog.h"
#include "rt/gui/keys.h"
#include "rt/gui/text_part.h"
#include "tables/table_sets.h"
#include "tables/tables_testing.h"

namespace caseops {
namespace {

using rt::Value;
using rt::db::testing::exitCode;
using rt::db::testing::spawn;

constexpr int kProfession = 10;   // BERUF
constexpr int kFuneralDate = 59;  // BEERD_DAT
constexpr const char* kDeletedText = "Auftrag 4711 wurde an einer anderen Station gelöscht.";

// Case 4711, shown first, and 4712 after it, each with a line of each kind.
class CaseStations : public testing::CaseOpsTest {
 protected:
  CaseStations() {
    append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Meier"}, {"BERUF", "Tischler"}}, {{"AUFTRNR", 4712.0}}});
    for (const char* table : {"vv", "auftr"}) append(table, {{{"AUFTRNR", 4711.0}}, {{"AUFTRNR", 4712.0}}});
    openCases();
  }

  // The other station opens the case set and stands on case 4711.
  static bool openAtOtherStation() {
    rt::memvars().set("schdat", "1111110");
    tables::DATEI();
    rt::db::select(1);
    rt::db::current().goTo(1);
    return true;
  }

  // A field of case 4711 as stored, read through an opening of its own.
  static std::string onDisk(const char* field) {
    rt::db::WorkArea& reader = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(reader.use("C:\\QIRA\\best", {.alias = "LESER"}));
    reader.goTo(1);
    const std::string text = rt::trim(reader.get(field).text());
    reader.close();
    return text;
  }

  static Step telling(std::string& told) {
    return [&told](QWidget& box) {
      told = qobject_cast<QMessageBox*>(&box)->text().toStdString();
      rt::gui::testing::press(box, rt::gui::kEnter);
    };
  }
};

// The other station deletes the case as the form's Shift+Del does, and stays
// with the tables open: the save here is refused with a message, writes and
// records nothing, and keeps what was typed; the next move goes on.
TEST_F(CaseStations, ACaseDeletedAtAnotherStationIsNotWrittenBackAndTheTypedValuesStay) {
  std::string told, kept, afterMove;
  std::optional<tables::testing::OtherStation> deleter;
  leaveForm(
      [&](QWidget& form) {
        typeInto(form, kProfession, "Dachdecker");
        deleter.emplace([] {
          if (!openAtOtherStation() || !rt::db::current().lock()) return false;
          deleteHeldCase(4711, true, false);
          return rt::db::current().lockedRecords().empty();
        });
        ASSERT_TRUE(deleter->holding()) << "the deleting station keeps no lock";
        click(form, "next");
        kept = field(form, kProfession).editBuffer();
        click(form, "next");
        afterMove = rt::trim(field(form, 1).editBuffer());
      },
      {{"messageBox", telling(told)}});
  EXPECT_EQ(told, kDeletedText);
  EXPECT_EQ(kept, "Dachdecker");
  EXPECT_EQ(afterMove, "004712");
  EXPECT_EQ(onDisk("BERUF"), "Tischler");
  EXPECT_EQ(numbers("best"), std::vector<int>{4712});
  for (const Change& change : changes) EXPECT_NE(change.record, 1u) << "a deleted case is not recorded";
}

// The recorder itself, on workstation 14 of site 14.
class TrackedStations : public CaseStations {
 protected:
  TrackedStations() { useRecorder(); }

  // The other station saves a change of BERUF and records it, as its form does.
  static void otherStationSavesProfession() {
    const pid_t other = spawn([] {
      if (!openAtOtherStation()) return 1;
      exchange::RecordImage image = exchange::SatzGet(1, 1);
      if (!rt::db::current().lock()) return 2;
      rt::db::Transaction store("Speichern");
      rt::db::current().put("BERUF", Value("Schreiner"));
      rt::db::current().commit();
      if (!exchange::Trckng(1, 1, image, "B")) return 3;
      store.commit();
      rt::db::current().unlock(1);
      return 0;
    });
    ASSERT_EQ(exitCode(other), 0);
  }

  // The other station stores a note in case 4711 through an editor's save
  // and records it.
  static void otherStationSavesNote(const char* note) {
    const pid_t other = spawn([note] {
      if (!openAtOtherStation()) return 1;
      exchange::RecordImage image = exchange::SatzGet(1, 1);
      rt::db::EditBase base;
      base.take(rt::db::current());
      if (!rt::db::current().lock()) return 2;
      rt::db::Transaction store("Speichern");
      base.write(
          rt::db::current(), [note] { rt::db::current().put("NOTIZ", Value::memo(note)); },
          [](const rt::db::Clash&) { return true; });
      rt::db::current().commit();
      if (!exchange::Trckng(1, 1, image, "B")) return 3;
      store.commit();
      rt::db::current().unlock(1);
      return 0;
    });
    ASSERT_EQ(exitCode(other), 0);
  }

  // A write that the form's next save records (the spouse window's, a field
  // rule's) is still sent when the other station saves and records the case
  // in between: the merged triple's difference holds both changes.
  static void expectSentWithTheOtherStationsChange(const char* field, const char* value) {
    EXPECT_EQ(onDisk("BERUF"), "Schreiner");
    EXPECT_EQ(tracked("AUFTRNR"), std::vector<std::string>(3, "4711"));
    // The other station's before image held the write already; the third
    // record is the difference image.
    EXPECT_EQ(tracked(field), std::vector<std::string>(3, value));
    EXPECT_EQ(tracked("BERUF"), (std::vector<std::string>{"Tischler", "Schreiner", "Schreiner"}));
  }

  // A field of the tracking table's records as texts, dates as "dd.mm.yyyy".
  static std::vector<std::string> tracked(const char* field, const std::string& table = "tbest") {
    std::vector<std::string> texts;
    rt::db::WorkArea& tracking = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(tracking.use("C:\\QIRA\\" + table, {.alias = "SPUREN"}));
    for (tracking.goTop(); !tracking.eof(); tracking.skip()) {
      const Value value = tracking.get(field);
      if (value.isDate())
        texts.push_back(value.date().empty() ? "" : value.date().text());
      else if (value.isNumber())
        texts.push_back(rt::trim(rt::expr::str(value.numberWithFormat())));
      else
        texts.push_back(rt::trim(value.text()));
    }
    tracking.close();
    return texts;
  }
};

// While the other station holds the case (its spouse window is open), a
// save here may be given up, and so may leaving: the question comes with the
// form still open, which then stays with what was typed and writes nothing.
// Once the case is free, leaving stores the value and sends it.
TEST_F(TrackedStations, WaitsForAHeldCaseCanBeGivenUpAndTheFormKeepsTheValue) {
  std::string asked, keptOnSave, keptOnLeaving, storedMeanwhile;
  bool openAfterLeaving = false;
  auto holder = std::make_unique<tables::testing::OtherStation>([] {
    rt::db::listHeldRecords();
    rt::db::setStationName("PC2");
    return openAtOtherStation() && rt::db::current().lock();
  });
  ASSERT_TRUE(holder->holding());
  const auto giveUp = [&asked](QWidget& box) {
    asked = qobject_cast<QMessageBox*>(&box)->text().toStdString();
    rt::gui::testing::click(*rt::gui::testing::find(box, "no"));
  };
  runForm(
      [&](QWidget& form) {
        typeInto(form, kProfession, "Dachdecker");
        click(form, "next");
        keptOnSave = field(form, kProfession).editBuffer();
        rt::gui::testing::press(form, rt::gui::kEsc);
        openAfterLeaving = qobject_cast<rt::gui::Dialog*>(&form)->isRunning();
        keptOnLeaving = field(form, kProfession).editBuffer();
        storedMeanwhile = onDisk("BERUF");
        holder.reset();
        rt::gui::testing::press(form, rt::gui::kEsc);
      },
      {{"messageWindow", press(rt::gui::kEnter)},
       {"messageBox", giveUp},
       {"messageBox", click("no")},  // the end question
       {"messageWindow", press(rt::gui::kEnter)},
       {"messageBox", giveUp},
       {"messageBox", click("no")}});
  EXPECT_EQ(asked,
            "Auftrag 4711 in BEST.DBF ist weiterhin an der Station PC2 gesperrt.\nWeiter warten?\n"
            "(Nein: nicht speichern, die Eingaben bleiben stehen)");
  EXPECT_EQ(keptOnSave, "Dachdecker");
  EXPECT_TRUE(openAfterLeaving);
  EXPECT_EQ(keptOnLeaving, "Dachdecker");
  EXPECT_EQ(storedMeanwhile, "Tischler");
  EXPECT_EQ(onDisk("BERUF"), "Dachdecker");
  EXPECT_EQ(tracked("BERUF"), (std::vector<std::string>{"Tischler", "Dachdecker", "Dachdecker"}));
}

// A note this station showed and left alone is not written back over the one
// another station stored meanwhile, whether or not another field was typed.
TEST_F(TrackedStations, ANoteUnchangedHereKeepsTheOneStoredElsewhere) {
  for (const char* typed : {"", "Dachdecker"}) {
    leaveForm([&](QWidget& form) {
      if (*typed != 0) typeInto(form, kProfession, typed);
      otherStationSavesNote("510");
    });
    EXPECT_EQ(onDisk("NOTIZ"), "510") << typed;
    EXPECT_EQ(onDisk("BERUF"), *typed != 0 ? typed : "Tischler");
    rt::db::area(1).goTo(1);
    write({{"NOTIZ", Value::memo("")}});
  }
}

TEST_F(TrackedStations, TheSpouseWindowsWriteIsSentWhenAnotherStationSavesInBetween) {
  leaveForm(
      [&](QWidget& form) {
        click(form, "spouse");
        otherStationSavesProfession();
        click(form, "next");
      },
      {{"spouseDialog", [](QWidget& window) {
          rt::gui::testing::find<QLineEdit>(window, "spouse1")->setText("Klara");
          rt::gui::testing::click(*rt::gui::testing::find(window, "ok"));
        }}});
  expectSentWithTheOtherStationsChange("EH_NAME", "Klara");
}

TEST_F(TrackedStations, AFieldRulesWriteIsSentWhenAnotherStationSavesInBetween) {
  leaveForm([&](QWidget& form) {
    typeInto(form, kFuneralDate, "24.12.2027");
    fieldWidget(form, 2).setFocus();  // the weekday rule writes the date
    otherStationSavesProfession();
    click(form, "next");
  });
  expectSentWithTheOtherStationsChange("BEERD_DAT", "24.12.2027");
}

struct DeletionKey {
  friend void PrintTo(const DeletionKey& c, std::ostream* out) { *out << (c.preNeed ? "vbest " : "best ") << c.button; }
  bool preNeed;
  const char* button;
  int shownAfter;
};

class DeletionByKey : public TrackedStations, public ::testing::WithParamInterface<DeletionKey> {};

// Shift+Del asks with the focus in the adviser field: whatever the answer,
// the key is not handed on to that field, so the next save (PgDn) writes
// and sends no change of the adviser.
TEST_P(DeletionByKey, LeavesTheAdviserOfTheShownCaseAlone) {
  const DeletionKey& c = GetParam();
  const std::string table = c.preNeed ? "vbest" : "best";
  rt::db::closeAll();
  if (c.preNeed) {
    append("vbest", {{{"AUFTRNR", 4711.0}, {"BERATER", "3"}}, {{"AUFTRNR", 4712.0}, {"BERATER", "3"}}});
    for (const char* lines : {"vvv", "vauftr"}) append(lines, {{{"AUFTRNR", 4711.0}}, {{"AUFTRNR", 4712.0}}});
  }
  openCases(c.preNeed);
  if (!c.preNeed) {
    for (rt::db::RecNo record : {1u, 2u}) {
      rt::db::area(1).goTo(record);
      write({{"BERATER", "3"}});
    }
  }
  rt::db::area(1).goTo(1);
  bool adviserFocused = false;
  std::string shown;
  leaveForm(
      [&](QWidget& form) {
        adviserFocused = form.focusWidget() == &fieldWidget(form, 2);
        rt::gui::testing::press(form, rt::gui::shift(rt::gui::kDelete));
        shown = rt::trim(field(form, 1).editBuffer()) + " " + field(form, 2).editBuffer();
        rt::gui::testing::press(form, rt::gui::kPgDn);
      },
      {{"messageBox", click(c.button)}});
  rt::db::closeAll();
  EXPECT_TRUE(adviserFocused);
  EXPECT_EQ(shown, "00" + std::to_string(c.shownAfter) + " 3");
  rt::db::WorkArea& cases = rt::db::area(1);
  ASSERT_TRUE(cases.use("C:\\QIRA\\" + table, {.alias = "FAELLE"}));
  for (cases.goTop(); !cases.eof(); cases.skip())
    EXPECT_EQ(rt::trim(cases.get("BERATER").text()), "3") << cases.get("AUFTRNR").num();
  cases.close();
  for (const std::string& adviser : tracked("BERATER", "t" + table)) EXPECT_EQ(adviser, "3");
}

INSTANTIATE_TEST_SUITE_P(Answers, DeletionByKey,
                         ::testing::Values(DeletionKey{false, "cancel", 4711}, DeletionKey{false, "no", 4712},
                                           DeletionKey{false, "yes", 4712}, DeletionKey{true, "cancel", 4711},
                                           DeletionKey{true, "yes", 4712}),
                         [](const auto& info) {
                           return std::string(info.param.preNeed ? "PreNeed" : "Case") + info.param.button;
                         });

}  // namespace
}  // namespace caseops
