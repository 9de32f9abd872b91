// Two workstations on one case: another process saves the case while this
// one shows it in the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <string>
#include <utility>
#include <vector>

#include "caseform/caseform.h"
#include "caseform/caseform_testing.h"
#include "rt/db/process_testing.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/message_box.h"
#include "rt/gui/text_part.h"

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

}  // namespace
}  // namespace caseform
