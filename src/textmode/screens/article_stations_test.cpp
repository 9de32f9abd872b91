// Two workstations store one article number at once: one in the articles
// register, the other in the text-mode article screen 1.7.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/register_dialog.h"
#include "registers/registers.h"
#include "rt/console/keys.h"
#include "rt/db/process_testing.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "rt/gui/edit_panel.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "tables/opener.h"
#include "tables/work_areas.h"
#include "textmode/screens/screens_testing.h"

namespace screens {
namespace {

using rt::console::key::Enter;
using rt::console::key::PgDn;
using rt::db::testing::exitCode;
using rt::db::testing::Signal;
using rt::db::testing::spawn;
using rt::gui::testing::DialogScript;
using Texts = std::vector<std::string>;

constexpr auto kLimit = std::chrono::seconds(60);
constexpr const char* kTaken = "Artikel-/Leistungs-Nr bereits vorhanden !!!";

class ArticleStations : public testing::ScreenTest {
 protected:
  ArticleStations() {
    registers::registerRoutines();
    rt::db::select(tables::kArticleArea);
    tables::DBaufmachen("art", "xart_lei", "S");
  }

  // The text-mode station in a process of its own creates the article; it
  // tells `atMask` when its number was found free, and types the rest once
  // `go` comes. Its exit code 0 when it ends having read `told` at row 7
  // after its "j" (nothing: the next number asked for).
  pid_t textModeStation(const char* number, Signal& atMask, Signal& go, const std::string& told) {
    return spawn(
        [&, number, told] {
          std::string row7 = "(nicht gelesen)";
          console_.type("1").type(number).press(Enter).look([&] {
            atMask.send();
            go.receive();
          });
          console_.type("A").press(Enter).type("1").press(Enter).type("Textmodus").press(PgDn).type("j");
          console_.look([&] { row7 = row(7); });
          if (!told.empty()) console_.hesitate().press(Enter);
          leave();
          run("PRART");
          return console_.scriptDone() && row7 == told ? 0 : 1;
        },
        kLimit);
  }

  // The register: F8, the number, group, kind and text typed field by field, F7.
  static void typeNewArticle(dialogs::RegisterDialog& dialog, const char* number) {
    rt::gui::testing::press(dialog, rt::gui::fKey(8));
    for (const char* text : {number, "S", "1"}) {
      rt::gui::testing::type(dialog, text);
      rt::gui::testing::press(dialog, rt::gui::kEnter);
    }
    rt::gui::testing::type(dialog, "Register");
    rt::gui::testing::press(dialog, rt::gui::fKey(7));
  }
};

// The register stores the number while the text-mode station types the
// article it found free: the text-mode store looks again, finds the
// register's article and gives its own up.
TEST_F(ArticleStations, TheTextModeStoreGivesUpANumberTheRegisterStoredMeanwhile) {
  Signal atMask, go;
  const pid_t station = textModeStation("1030", atMask, go, kTaken);
  atMask.receive();
  DialogScript script(kLimit);
  script.then("registerDialog", [](QWidget& window) {
    auto& dialog = static_cast<dialogs::RegisterDialog&>(window);
    typeNewArticle(dialog, "1030");
    rt::gui::testing::press(dialog, rt::gui::kEsc);
  });
  EXPECT_TRUE(registers::ArtikelEingabe(nullptr));
  EXPECT_TRUE(script.done());
  go.send();
  EXPECT_EQ(exitCode(station), 0);
  rt::db::closeAll();
  EXPECT_EQ(records("art", "ART_LEI"), Texts({"1030*", "1030"}));
  EXPECT_EQ(visible("art", "BEZ"), Texts{"Register"});
}

// The text-mode station stores the number right after the register found it
// free: the register looks again once it has stored it, gives its article up
// and says so, and what was typed stays to be stored under another number.
TEST_F(ArticleStations, TheRegisterGivesUpANumberTheTextModeStoredMeanwhile) {
  Signal atMask, go;
  const pid_t station = textModeStation("1030", atMask, go, "");
  atMask.receive();
  rt::expr::Routines& routines = rt::expr::routines();
  const rt::Routine look = *routines.find("ArtEinfg");
  bool first = true;
  routines.add("ArtEinfg", [&](std::vector<rt::Value>& arguments) {
    const rt::Value answer = look(arguments);
    if (std::exchange(first, false)) {
      go.send();
      EXPECT_EQ(exitCode(station), 0);
    }
    return answer;
  });
  std::string told, keptText;
  DialogScript script(kLimit);
  script.then("registerDialog", [&](QWidget& window) {
    auto& dialog = static_cast<dialogs::RegisterDialog&>(window);
    typeNewArticle(dialog, "1030");
    keptText = dialog.edit().entryFields()[3]->editBuffer();
    rt::gui::testing::retype(dialog, *dialog.edit().entryFields()[0], "1031");
    rt::gui::testing::press(dialog, rt::gui::fKey(7));
    rt::gui::testing::press(dialog, rt::gui::kEsc);
  });
  script.then("messageBox", [&](QWidget& box) {
    rt::gui::testing::hesitate();
    told = static_cast<QMessageBox&>(box).text().toStdString();
    rt::gui::testing::click(*rt::gui::testing::find(box, "ok"));
  });
  EXPECT_TRUE(registers::ArtikelEingabe(nullptr));
  registers::registerRoutines();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(told, "Die Artikel-Nr. 1030 ist schon vergeben. Bitte eine andere wählen.");
  EXPECT_EQ(keptText, "Register");
  rt::db::closeAll();
  EXPECT_EQ(records("art", "ART_LEI"), Texts({"1030", "1030*", "1031"}));
  EXPECT_EQ(visible("art", "BEZ"), Texts({"Textmodus", "Register"}));
}

}  // namespace
}  // namespace screens
