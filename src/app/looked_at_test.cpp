// A case only looked at stays as it was: the whole program from its start
// dialog, with every subsystem and the real change recording, leaves the
// case tables, their memo file and the tracking tables byte for byte as they
// were, whichever way the clerk leaves the case; what the clerk types is
// written and recorded.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_testing.h"
#include "app/subsystems.h"
#include "rt/console/keys.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "shell/shell.h"
#include "shell/shell_testing.h"

namespace app {
namespace {

using rt::gui::testing::DialogScript;
using rt::gui::testing::press;
using Step = DialogScript::Step;
using testing::Files;

// Cases 1 and 2 with blank times, a note of two lines and a questionnaire
// never answered, over the program with every subsystem.
class LookedAt : public shell::testing::ShellTest {
 protected:
  LookedAt() {
    rt::gui::testing::application();
    rt::gui::setDesktopSize({800, 600});
    registerSubsystems();
    append("best", {{{"AUFTRNR", 1.0}, {"NAME", "Adam"}},
                    {{"AUFTRNR", 2.0},
                     {"NAME", "Meier"},
                     {"VORNAME", "Anna"},
                     {"GEB_DATUM", rt::Date::fromYmd(1941, 2, 3)},
                     {"NOTIZ", rt::Value::memo("Anruf am Montag\nTochter kommt")}}});
  }
  ~LookedAt() override { rt::gui::clearDesktopSize(); }

  // The program from the start dialog's capital L, which opens the case form
  // at once: Alt+S, 2, Enter show case 2, then `inForm` and the windows after
  // it. The clerk then leaves the menu.
  void run(const Step& inForm, const std::vector<std::pair<std::string, Step>>& later) {
    DialogScript script(std::chrono::seconds(30));
    script.then("DisplayLogo", [](QWidget& window) { press(window, 'L'); });
    script.then("caseForm", [&inForm](QWidget& form) {
      press(form, rt::gui::alt('S'));
      QCoreApplication::sendPostedEvents();
      inForm(form);
    });
    script.then("modalDialog", [](QWidget& prompt) {
      rt::gui::testing::type(prompt, "2");
      press(prompt, rt::gui::kEnter);
    });
    for (const auto& [name, step] : later) script.then(name, step);
    keys().press(rt::console::key::Esc).type("j");
    try {
      shell::MAIN();
    } catch (const rt::ProgramEnd&) {
      // The end question's Yes ends the program from the form.
    }
    EXPECT_TRUE(script.done());
    rt::db::closeAll();
  }

  static Step answering(char key) {
    return [key](QWidget& box) { press(box, key); };
  }
  static std::string shownName(QWidget& form) {
    return rt::gui::testing::find<rt::gui::EntryField>(form, "field5")->editBuffer();
  }

  Files files() const { return testing::filesBelow(drive() / "QIRA"); }
  // The files changed since `before`, but the settings, which keep the case last shown.
  std::vector<std::string> written(const Files& before) const {
    std::vector<std::string> names = testing::changedFiles(before, files());
    std::erase(names, "MWSTDAT.DBF");
    return names;
  }
};

// Esc with "j" ends the program from the form, with "n" it leaves the form;
// the questionnaire of Alt+R only looked at comes first in the third way.
TEST_F(LookedAt, ACaseOnlyLookedAtLeavesEveryTableAsItWas) {
  struct Way {
    const char* name;
    bool questionnaire;
    char answer;
  };
  for (const Way& way : {Way{"Esc, j", false, 'j'}, Way{"Esc, n", false, 'n'}, Way{"Alt+R, Esc, Esc, j", true, 'j'}}) {
    SCOPED_TRACE(way.name);
    const Files before = files();
    std::string shown;
    std::vector<std::pair<std::string, Step>> later;
    if (way.questionnaire) later.emplace_back("questionnairePage", answering(rt::gui::kEsc));
    later.emplace_back("messageBox", answering(way.answer));
    run(
        [&](QWidget& form) {
          shown = shownName(form);
          if (way.questionnaire) press(form, rt::gui::alt('R'));
          press(form, rt::gui::kEsc);
        },
        later);
    EXPECT_EQ(shown, "Meier");
    EXPECT_EQ(written(before), std::vector<std::string>{});
  }
}

// "Neu", Esc at the new number: the questionnaire of the case shown opens,
// and Esc there writes nothing into it either.
TEST_F(LookedAt, EscAtTheNewNumberAndAtItsQuestionnaireWritesNothing) {
  const Files before = files();
  run(
      [](QWidget& form) {
        press(form, rt::gui::alt('N'));
        QCoreApplication::sendPostedEvents();
        press(form, rt::gui::kEsc);
      },
      {{"modalDialog", answering(rt::gui::kEsc)},
       {"questionnairePage", answering(rt::gui::kEsc)},
       {"messageBox", answering('j')}});
  EXPECT_EQ(written(before), std::vector<std::string>{});
}

// What the clerk types is written and recorded: the case and its triple.
TEST_F(LookedAt, WhatIsTypedIsWrittenAndRecorded) {
  const Files before = files();
  run(
      [](QWidget& form) {
        rt::gui::testing::find<QWidget>(form, "field10")->setFocus();
        rt::gui::testing::type(form, "Lehrerin");
        press(form, rt::gui::kEsc);
      },
      {{"messageBox", answering('j')}});
  const std::vector<std::string> files = written(before);
  const auto wrote = [&files](const char* name) { return std::find(files.begin(), files.end(), name) != files.end(); };
  EXPECT_TRUE(wrote("BEST.DBF"));
  EXPECT_FALSE(wrote("BEST.DBT")) << "the note only looked at";
  EXPECT_TRUE(wrote("TBEST.DBF"));
  EXPECT_TRUE(wrote("TTFL/FBEST.DBF"));
  rt::db::WorkArea& cases = rt::db::area(1);
  ASSERT_TRUE(cases.use("C:\\QIRA\\best"));
  cases.goTo(2);
  EXPECT_EQ(rt::trim(cases.get("BERUF").text()), "Lehrerin");
  cases.close();
}

}  // namespace
}  // namespace app
