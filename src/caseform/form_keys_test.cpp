/*
 * Presses the shortcut keys in the running form and checks which routines they call, what is
 * stored beforehand and whether the key still reaches the field. The application's routines are
 * replaced by fakes, whose calls are collected by name; message boxes are answered by queued steps
 * that click a button and keep the text. The order of the queued steps must match the order in
 * which the windows open. Tests that run the form repeatedly clear the collected calls, changes or
 * texts for each case, so that a check sees only its own.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <fstream>

#include "caseform/case_form.h"
#include "caseform/caseform_testing.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/gui/dialog.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/message_box.h"
#include "rt/gui/multi_line_field.h"
#include "rt/gui/text_part.h"
#include "rt/os/paths.h"
#include "shell/settings.h"

namespace caseform {
namespace {

using namespace rt::gui;
using rt::Value;
using rt::gui::testing::find;
using rt::gui::testing::press;
using Strings = std::vector<std::string>;

// Counts the presses of one key that reach a part.
class KeyCounter : public QObject {
 public:
  // An event filter sees a key before the part handles it, but not a key the dialog has already
  // dropped; that difference is what the count shows.
  KeyCounter(QWidget& part, int code) : code_(code) { part.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && keyCode(static_cast<QKeyEvent&>(*event)) == code_) ++count;
    // False lets the event go on, so counting does not change how the field behaves.
    return false;
  }

 private:
  int code_;
};

class FormKeys : public testing::CaseFormTest {
 protected:
  FormKeys() {
    append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Meier"}, {"ANSP_NAME", "Schulz"}}});
    openCases();
  }

  // A key in the field that has the focus, and what it posted.
  static void pressAndSettle(QWidget& form, int code) {
    press(form, code);
    // A key that stands for a button only posts its activation; without this the checks would run
    // before the button's action.
    QCoreApplication::sendPostedEvents();
  }

  // Steps for message boxes that answer with a button and note their texts.
  Step answers(const char* buttonName) {
    return [this, buttonName](QWidget& box) {
      told.push_back(static_cast<QMessageBox&>(box).text().toStdString());
      // Buttons are found by object name, so the answer does not depend on the caption.
      auto* button = find<QAbstractButton>(box, buttonName);
      ASSERT_NE(button, nullptr) << buttonName;
      button->click();
    };
  }
  Step ok() { return answers("ok"); }
  Step cancel() { return answers("cancel"); }

  // Texts of the answered boxes in the order they appeared.
  Strings told;
};

TEST_F(FormKeys, EachKeyOfTheTableRunsItsButtonOrAction) {
  struct Case {
    int key;
    Strings routines;
  };
  // The new case asks the questionnaire of its own accord.
  const Case cases[] = {
      {alt('S'), {"Suchen"}},
      {alt('N'), {"NeuVB", "Radio"}},
      {ctrl(kPgUp), {"ZumAnfang"}},
      {kPgUp, {"Zurueck"}},
      {kPgDn, {"Vorwaerts"}},
      {ctrl(kPgDn), {"ZumEnde"}},
      {alt('E'), {"Ehe"}},
      {alt('K'), {"Krankenhaus"}},
      {alt('V'), {"VersEingabe"}},
      {alt('H'), {"Rech3Eingabe"}},
      {alt('F'), {"Rech5Eingabe"}},
      {alt('P'), {"StapelEingabe"}},
      {alt('O'), {"AuftrKontrolle"}},
      {alt('R'), {"Radio"}},
      {shift(kDelete), {"Loeschen"}},
      {ctrl(shift(kHome)), {"FallAbgleich"}},
  };
  // Each expected routine needs a fake before the form runs, so that pressing its key is noted and
  // opens no real dialog.
  for (const Case& c : cases)
    for (const std::string& routine : c.routines) fake(routine);
  fake("Ansprech");
  runForm([&](QWidget& form) {
    for (const Case& c : cases) {
      calls.clear();
      // An earlier key may have moved the focus, so every turn starts from field 6 again.
      fieldWidget(form, 6).setFocus();
      pressAndSettle(form, c.key);
      EXPECT_EQ(callNames(), c.routines) << c.key;
    }
    calls.clear();
    fieldWidget(form, 6).setFocus();
    // The same letter as in Alt+K, to show that the lookup hangs on the modifier and not on the
    // letter.
    rt::gui::testing::type(form, "k");
    EXPECT_EQ(field(form, 6).editBuffer(), "k") << "a letter without Alt reaches the field";
    EXPECT_TRUE(calls.empty());
  });
}

TEST_F(FormKeys, EscAndF10AskTheEndQuestionAndCancelDropsTheKey) {
  struct Case {
    int key;
    Answer answer;
    bool staysOpen;
  };
  // Cancel must keep the form open and swallow the key; No ends the loop and lets the key go on to
  // the field.
  const Case cases[] = {
      {kEsc, Answer::Cancel, true},
      {fKey(10), Answer::Cancel, true},
      {kEsc, Answer::No, false},
      {fKey(10), Answer::No, false},
  };
  for (const Case& c : cases) {
    calls.clear();
    fake("AppQuit", [&c](std::vector<Value>&) { return Value(static_cast<double>(c.answer)); });
    bool open = false;
    // Starts at -1, a value no count can have, so a step that never ran cannot pass for a dropped
    // key.
    int reached = -1;
    runForm([&](QWidget& form) {
      fieldWidget(form, 6).setFocus();
      KeyCounter counter(fieldWidget(form, 6), c.key);
      press(form, c.key);
      // Read inside the step, since the form has ended in any case once runForm returns.
      open = static_cast<Dialog&>(form).isRunning();
      reached = counter.count;
      // What the end question leaves open, Ende closes.
      fake("AppQuit", [](std::vector<Value>&) { return Value(static_cast<double>(Answer::No)); });
    });
    // Only the first call is compared: after Cancel the form is closed later and asks the end
    // question a second time.
    EXPECT_EQ(callNames().front(), "AppQuit") << c.key;
    EXPECT_EQ(open, c.staysOpen) << c.key;
    // Zero presses after Cancel, because the dialog dropped the key; one after No.
    EXPECT_EQ(reached, c.staysOpen ? 0 : 1) << c.key;
  }
}

TEST_F(FormKeys, TheQuestionnaireIsRecordedWithItsAnswersAndLeavesTheCaseLocked) {
  fake("Radio", [](std::vector<Value>&) {
    rt::db::WorkArea& cases = rt::db::area(1);
    // The fake locks and writes the record as a questionnaire would, so the form has answers to
    // record that never passed through its fields.
    EXPECT_TRUE(cases.lock());
    cases.put("SONST1", Value("Zufrieden"));
    cases.put("SONST2", Value("Empfehlung"));
    return Value();
  });
  runForm([&](QWidget& form) {
    typeInto(form, 6, "Anna");
    pressAndSettle(form, alt('R'));
    // One change must hold both the answers and the typed "Anna", not one change for each.
    ASSERT_EQ(changes.size(), 1u);
    const rt::Array& after = changes[0].after;
    EXPECT_EQ(rt::trim(after.at(position("SONST1")).text()), "Zufrieden");
    EXPECT_EQ(rt::trim(after.at(position("SONST2")).text()), "Empfehlung");
    EXPECT_EQ(rt::trim(after.at(position("VORNAME")).text()), "Anna");
    EXPECT_TRUE(rt::db::area(1).isLocked(1));
  });
  // The image was taken after the answers: leaving records no change of them.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(rt::trim(changes[1].before.at(position("SONST1")).text()), "Zufrieden");
  // The lock left by the questionnaire is gone once the form has been left.
  EXPECT_FALSE(rt::db::area(1).isLocked(1));
}

TEST_F(FormKeys, RemoteDeletionMarksBothSurnamesAfterTwoQuestions) {
  // The alphabet and "ab" make 28 characters, leaving no room for the mark.
  const std::string full = "Abcdefghijklmnopqrstuvwxyzab";  // fills its 28 characters
  struct Case {
    std::string name;
    bool secondOk;
    std::string marked;
  };
  const Case cases[] = {
      {"Meier", true, "#Meier"},
      {full, true, "#" + full.substr(0, 27)},
      {"Meier", false, "Meier"},
  };
  for (const Case& c : cases) {
    write({{"NAME", c.name}, {"ANSP_NAME", "Schulz"}, {"VORNAME", "Karl"}});
    changes.clear();
    told.clear();
    runForm(
        [&](QWidget& form) {
          typeInto(form, 6, "Anna");
          pressAndSettle(form, shift(fKey(12)));
          EXPECT_EQ(field(form, 5).editBuffer(), c.marked) << c.name;
          // After the second OK the typed "Anna" is dropped and the stored "Karl" comes back;
          // after Cancel the field keeps what was typed.
          EXPECT_EQ(field(form, 6).editBuffer(), c.secondOk ? "Karl" : "Anna") << c.name;
          EXPECT_FALSE(rt::db::area(1).isLocked(1));
          EXPECT_EQ(changes.size(), c.secondOk ? 1u : 0u) << c.name;
          changes.clear();
        },
        {{"messageBox", ok()}, {"messageBox", c.secondOk ? ok() : cancel()}});
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(stored("NAME"), c.secondOk ? c.marked : c.name) << c.name;
    EXPECT_EQ(stored("ANSP_NAME"), c.secondOk ? "#Schulz" : "Schulz") << c.name;
  }
}

TEST_F(FormKeys, BlockTransferEndsAtTheHundredOrAtTheEndOfTheTable) {
  // The fixture has already opened the areas, so they are closed while rows are added and opened
  // again afterwards. Its case 4711 stays in the table and is the first start below.
  rt::db::closeAll();
  for (double number : {98.0, 99.0, 100.0, 4710.0, 4750.0, 4799.0, 4800.0, 123456.0, 123499.0, 123500.0})
    append("best", {{{"AUFTRNR", number}}});
  openCases();
  struct Case {
    const char* start;
    std::vector<double> transferred;
    const char* shownAfter;
  };
  // From 4711 the run takes 4711, 4750 and 4799 and stops at 4800, which is then shown; 4710 lies
  // before the start. From 98 it takes 98 and 99. After 123500 the table ends, and the number
  // field shows zeros.
  const Case cases[] = {
      {"  4711", {4711, 4750, 4799}, "004800"}, {"    99", {99}, "000100"},     {"    98", {98, 99}, "000100"},
      {"123456", {123456, 123499}, "123500"},   {"123500", {123500}, "000000"},
  };
  for (const Case& c : cases) {
    calls.clear();
    std::vector<double> transferred;
    std::string cAuf;
    fake("TTausBEST", [&](std::vector<Value>& arguments) {
      EXPECT_EQ(arguments.at(0).text(), "ohne Abfrage");
      // Read from the work area during the call, which shows that the form has moved to each case
      // before transferring it.
      transferred.push_back(rt::db::area(1).get("AUFTRNR").num());
      cAuf = rt::memvars().text("cAuf");
      return Value();
    });
    // Gives the form its starting case, right-aligned to six characters.
    rt::memvars().set(shell::var::cPubAuf, c.start);
    runForm(
        [&](QWidget& form) {
          pressAndSettle(form, ctrl(shift(kRight)));
          EXPECT_EQ(field(form, 1).editBuffer(), c.shownAfter) << c.start;
        },
        {{"messageBox", ok()}, {"messageBox", ok()}});
    EXPECT_EQ(transferred, c.transferred) << c.start;
    // cAuf keeps the start of the block and does not follow the cases.
    EXPECT_EQ(cAuf, c.start);
  }
}

TEST_F(FormKeys, TransferOfTheShownCaseWritesTheFieldsFirst) {
  std::string nameAtCall;
  fake("TTausBEST", [&](std::vector<Value>& arguments) {
    EXPECT_TRUE(arguments.empty());
    // Read at the time of the call: the typed name must be stored before the transfer starts, not
    // when the form closes.
    nameAtCall = stored("NAME");
    return Value();
  });
  for (int key : {shift(fKey(11)), ctrl(shift(kUp))}) {
    calls.clear();
    runForm(
        [&](QWidget& form) {
          typeInto(form, 5, "Neumann");
          pressAndSettle(form, key);
          // The same key twice: the first box is answered with Cancel, the second with OK, so
          // exactly one call may be noted.
          pressAndSettle(form, key);
        },
        {{"messageBox", cancel()}, {"messageBox", ok()}});
    EXPECT_EQ(callNames(), Strings{"TTausBEST"}) << key << ": once, after OK";
    EXPECT_EQ(nameAtCall, "Neumann") << key;
  }
}

TEST_F(FormKeys, CtrlFCyclesTheBackgroundBackToWhite) {
  runForm([&](QWidget& form) {
    std::vector<QColor> seen;
    for (int press = 0; press < 4; ++press) {
      pressAndSettle(form, ctrl('F'));
      seen.push_back(form.palette().color(form.backgroundRole()));
    }
    // Three tints and then white, so the fourth press closes the circle.
    EXPECT_EQ(seen, (std::vector<QColor>{QColor(225, 255, 255), QColor(255, 225, 255), QColor(255, 255, 225),
                                         QColor(255, 255, 255)}));
  });
}

TEST_F(FormKeys, F1ShowsTheHelpTextOfTheDataDirectory) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // form opens. The file holds plain text despite its extension.
  std::ofstream(rt::os::hostPath("C:\\QIRA\\f1.dbf")) << "Alt+R: Fragebogen";
  std::string title;
  std::string text;
  runForm([&](QWidget& form) { pressAndSettle(form, fKey(1)); },
          {{"modalDialog", [&](QWidget& viewer) {
              title = static_cast<Dialog&>(viewer).title();
              text = find<MultiLineField>(viewer, "editor")->editBuffer();
              // Closes the viewer; until then its modal loop would hold up the step that pressed
              // F1.
              press(viewer, kEsc);
            }}});
  EXPECT_EQ(title, "Bedienungshinweise  -  ALT-D zum Drucken dieses Textes  -  Esc-Taste zum Beenden");
  EXPECT_EQ(text, "Alt+R: Fragebogen");
}

}  // namespace
}  // namespace caseform
