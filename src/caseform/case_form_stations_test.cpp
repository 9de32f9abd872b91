// Two workstations on one case: another process saves the case while this
// one shows it in the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "caseform/caseform.h"
#include "caseform/caseform_testing.h"
#include "rt/db/process_testing.h"
#include "rt/db/record_lock.h"
#include "rt/db/settings.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/message_box.h"
#include "rt/gui/text_part.h"
#include "tables/waits.h"

namespace caseform {
namespace {

using rt::Value;
using rt::db::testing::exitCode;
using rt::db::testing::spawn;

constexpr int kBirthPlace = 13;   // GEB_IN
constexpr int kProfession = 10;   // BERUF
constexpr int kFuneralDate = 59;  // BEERD_DAT

class TwoStations : public testing::CaseFormTest {
 protected:
  TwoStations() {
    append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Meier"}, {"BERUF", "Tischler"}}});
    openCases();
  }

  // The other station locks the case, writes the fields and commits, as its
  // own form's save does.
  static void otherStationSaves(const std::vector<std::pair<const char*, const char*>>& fields) {
    const pid_t other = spawn([&] {
      rt::db::WorkArea& cases = rt::db::area(30);
      if (!cases.use("C:\\QIRA\\best", {.alias = "ANDERE"})) return 1;
      cases.goTo(1);
      if (!cases.lock()) return 2;
      for (const auto& [field, value] : fields) cases.put(field, Value(value));
      cases.commit();
      return 0;
    });
    ASSERT_EQ(exitCode(other), 0);
  }

  static std::string text(const rt::Array& image, const char* field) {
    return rt::trim(image.at(position(field)).text());
  }
};

TEST_F(TwoStations, TheLaterSaveKeepsTheOtherStationsChangeAndRecordsOnlyItsOwn) {
  runForm([&](QWidget& form) {
    otherStationSaves({{"BERUF", "Schreiner"}});
    typeInto(form, kBirthPlace, "Hamm");
    click(form, "next");
    EXPECT_EQ(stored("BERUF"), "Schreiner");
    EXPECT_EQ(stored("GEB_IN"), "Hamm");
    // The form shows the case as it is stored now.
    EXPECT_EQ(field(form, kProfession).editBuffer(), "Schreiner");
  });
  ASSERT_FALSE(changes.empty());
  // Recorded against an image that holds the other station's change, so
  // that only this station's shows as a difference.
  EXPECT_EQ(text(changes[0].before, "BERUF"), "Schreiner");
  EXPECT_EQ(text(changes[0].before, "GEB_IN"), "");
  EXPECT_EQ(text(changes[0].after, "BERUF"), "Schreiner");
  EXPECT_EQ(text(changes[0].after, "GEB_IN"), "Hamm");
}

TEST_F(TwoStations, AFieldRuleInBetweenKeepsTheOtherStationsChangeApart) {
  runForm([&](QWidget& form) {
    otherStationSaves({{"BERUF", "Schreiner"}});
    typeInto(form, kFuneralDate, "24.12.2027");
    fieldWidget(form, 2).setFocus();  // the weekday rule writes the date
    click(form, "next");
    EXPECT_EQ(stored("BERUF"), "Schreiner");
    EXPECT_EQ(stored("BEERD_DAT"), "24.12.2027");
  });
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(text(changes[0].before, "BERUF"), "Schreiner");
  EXPECT_TRUE(changes[0].before.at(position("BEERD_DAT")).date().empty()) << "the rule's write is this station's";
}

TEST_F(TwoStations, AFieldBothChangedIsAskedAndTheAnswerStands) {
  const struct {
    const char* button;
    const char* stands;
  } cases[] = {{"yes", "Hamm"}, {"no", "Unna"}};
  for (const auto& c : cases) {
    QString asked;
    runForm(
        [&](QWidget& form) {
          otherStationSaves({{"GEB_IN", "Unna"}, {"BERUF", "Schreiner"}});
          typeInto(form, kBirthPlace, "Hamm");
          click(form, "next");
          EXPECT_EQ(stored("GEB_IN"), c.stands) << c.button;
          EXPECT_EQ(stored("BERUF"), "Schreiner") << c.button;
        },
        {{"messageBox", [&](QWidget& box) {
            asked = static_cast<QMessageBox&>(box).text();
            rt::gui::testing::click(*rt::gui::testing::find(box, c.button));
          }}});
    EXPECT_EQ(asked.toStdString(),
              "Auftrag 4711 wurde inzwischen an anderer Station geändert: Geburtsort\n"
              "hier eingegeben: \"Hamm\"\nan anderer Station: \"Unna\"\nSoll der hier eingegebene Wert gelten?")
        << c.button;
    write({{"GEB_IN", ""}, {"BERUF", "Tischler"}});
  }
}

// The clash question's default is Yes: "n" typed with its Enter in one motion
// keeps the other station's value, and the Enter goes with the answer, wherever
// it lands; only an Enter typed a moment later acts on the form.
TEST_F(TwoStations, TheClashQuestionTakesTheLetterAndTheEnterTypedWithIt) {
  enum class EnterAt { Box, Form, FormLater };
  for (const EnterAt enterAt : {EnterAt::Box, EnterAt::Form, EnterAt::FormLater}) {
    SCOPED_TRACE(static_cast<int>(enterAt));
    runForm(
        [&](QWidget& form) {
          otherStationSaves({{"BERUF", "Maurer"}});
          typeInto(form, kProfession, "Schreiner");
          fieldWidget(form, kProfession).setFocus();
          rt::gui::testing::press(form, rt::gui::kPgDn);
          QCoreApplication::sendPostedEvents();
          EXPECT_EQ(stored("BERUF"), "Maurer");
          QWidget* focus = form.focusWidget();
          if (enterAt != EnterAt::Box) {
            if (enterAt == EnterAt::FormLater) rt::gui::testing::hesitate();
            rt::gui::testing::press(form, rt::gui::kEnter);
            QCoreApplication::sendPostedEvents();
          }
          EXPECT_EQ(form.focusWidget() != focus, enterAt == EnterAt::FormLater);
        },
        {{"messageBox", [&](QWidget& box) {
            rt::gui::testing::hesitate();
            rt::gui::testing::press(box, 'n');
            if (enterAt == EnterAt::Box) rt::gui::testing::press(box, rt::gui::kEnter);
          }}});
    write({{"BERUF", "Tischler"}});
  }
}

// This station only looks while the other stores: leaving writes nothing
// over the other's save, and hands on no difference to record as its own.
TEST_F(TwoStations, ACaseOnlyLookedAtLeavesTheOtherStationsSaveAsItStoredIt) {
  std::string stored;
  runForm([&](QWidget& form) {
    otherStationSaves({{"BERUF", "Schreiner"}, {"GEB_IN", "Unna"}});
    stored = dataFile("best.dbf");
    EXPECT_EQ(field(form, kProfession).editBuffer(), "Tischler");
    click(form, "next");
  });
  EXPECT_EQ(dataFile("best.dbf"), stored);
  ASSERT_EQ(changes.size(), 2u);
  for (const Change& change : changes) {
    EXPECT_EQ(text(change.before, "BERUF"), "Schreiner");
    for (std::size_t i = 0; i < change.after.size(); ++i)
      EXPECT_TRUE(rt::valuesEqual(change.before.at(i), change.after[i], true)) << "field " << i + 1;
  }
}

TEST_F(TwoStations, TheEndQuestionWritesTheFormsFieldsAsTheSaveDoes) {
  std::string profession, birthPlace;
  fake("AppQuit", [&](std::vector<Value>& arguments) {
    rt::db::WorkArea& cases = rt::db::area(1);
    EXPECT_TRUE(cases.lock());
    GATHER(arguments.at(1));
    cases.commit();
    profession = stored("BERUF");
    birthPlace = stored("GEB_IN");
    return Value(static_cast<double>(rt::gui::Answer::No));
  });
  runForm([&](QWidget& form) {
    otherStationSaves({{"BERUF", "Schreiner"}});
    typeInto(form, kBirthPlace, "Hamm");
  });
  EXPECT_EQ(profession, "Schreiner");
  EXPECT_EQ(birthPlace, "Hamm");
}

// This station, LAGER, tells what it does; another station kept waiting for
// the case hears it in the notice of its wait.
class NamedStation : public TwoStations {
 protected:
  NamedStation() {
    rt::db::listHeldRecords();
    rt::db::setStationName("LAGER");
    // Opened anew, so that the list names them.
    rt::db::closeAll();
    openCases();
  }
  ~NamedStation() override { rt::db::setStationName(before_); }

  enum class Waits { ForTheCase, ForTheTableAlone };
  // The notice of the other station's wait for the case as it reads now; for
  // the table alone, what the station that has it open does.
  std::string toldElsewhere(Waits waits) const {
    const std::filesystem::path told = drive() / "told.txt";
    const pid_t other = spawn([&] {
      // Opened anew: the copy of this station's opening takes its locks for its own.
      rt::db::area(1).close();
      rt::db::WorkArea& cases = rt::db::area(30);
      if (!cases.use("C:\\QIRA\\best", {.alias = "BEST"})) return 1;
      cases.goTo(1);
      if (waits == Waits::ForTheCase && cases.lock()) return 2;
      const std::vector<rt::db::RecordHolder> holders = rt::db::openHolders(cases.path(), false);
      std::ofstream(told) << (waits == Waits::ForTheCase ? tables::heldRecord(cases).sentence()
                              : holders.size() == 1      ? holders[0].station + ": " + holders[0].activity
                                                         : "");
      return 0;
    });
    EXPECT_EQ(exitCode(other), 0);
    std::ifstream read(told);
    std::stringstream text;
    text << read.rdbuf();
    return text.str();
  }

 private:
  std::string before_ = rt::db::stationName();
};

// Two case forms on one case: the one that holds it while asking its clerk
// names the form and the case.
TEST_F(NamedStation, AFormHoldingTheCaseNamesItself) {
  std::string told;
  runForm(
      [&](QWidget& form) {
        otherStationSaves({{"GEB_IN", "Unna"}});
        typeInto(form, kBirthPlace, "Hamm");
        click(form, "next");
      },
      {{"messageBox", [&](QWidget& box) {
          told = toldElsewhere(Waits::ForTheCase);
          rt::gui::testing::click(*rt::gui::testing::find(box, "yes"));
        }}});
  EXPECT_EQ(told, "Auftrag 4711 in BEST.DBF ist an der Station LAGER (Bestattungs-Maske zu Auftrag 4711) gesperrt.");
}

// Each window the form opens names itself on the case while it is open; the
// form names itself again after it, and what the station did before once
// the form is left.
TEST_F(NamedStation, EachWindowOfTheFormNamesItselfOnTheCaseWhileItIsOpen) {
  const struct {
    const char* button;
    const char* routine;
    const char* told;
  } windows[] = {
      {"invoice", "Rech3Eingabe", "Rechnung zu Auftrag 4711"},
      {"costStatement", "Rech5Eingabe", "Aufstellung zu Auftrag 4711"},
      {"insurance", "VersEingabe", "Versicherung zu Auftrag 4711"},
  };
  const auto heldAs = [](const char* doing) { return "LAGER: " + std::string(doing); };
  rt::db::setStationActivity("1.1 Bestattungs-Daten");
  for (const auto& window : windows) {
    SCOPED_TRACE(window.button);
    std::string inWindow, afterWindow;
    fake(window.routine, [&](std::vector<Value>&) {
      inWindow = toldElsewhere(Waits::ForTheTableAlone);
      return Value(true);
    });
    runForm([&](QWidget& form) {
      click(form, window.button);
      afterWindow = toldElsewhere(Waits::ForTheTableAlone);
    });
    EXPECT_EQ(inWindow, heldAs(window.told));
    EXPECT_EQ(afterWindow, heldAs("Bestattungs-Maske zu Auftrag 4711"));
    EXPECT_EQ(toldElsewhere(Waits::ForTheTableAlone), heldAs("1.1 Bestattungs-Daten"));
  }
}

}  // namespace
}  // namespace caseform
