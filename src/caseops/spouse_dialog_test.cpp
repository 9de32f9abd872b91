#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "caseops/caseops.h"
#include "caseops/caseops_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/date.h"
#include "rt/db/workareas.h"
#include "rt/gui/keys.h"
#include "rt/gui/label.h"

namespace caseops {
namespace {

using namespace rt::literals;
using rt::Value;
using Texts = std::vector<std::string>;

const char* const kSpouseFields[] = {"EH_NAME", "EH_VNAME", "EH_GEBN", "EH_STR", "EH_ORT", "EH_GEBD", "EH_GEST"};

// Case 4711 of Hans Meier; the form's button "~EHE" opens the spouse window.
class SpouseWindow : public testing::CaseOpsTest {
 protected:
  SpouseWindow() {
    append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Meier"}, {"STRASSE", "Am Markt 1"}, {"PLZ_ORT", "12345 Kestorf"}}});
    openCases();
  }

  static Texts shown(QWidget& window) {
    Texts texts;
    for (int i = 1; i <= 7; ++i)
      texts.push_back(
          rt::gui::testing::find<QLineEdit>(window, QStringLiteral("spouse%1").arg(i).toLatin1().constData())
              ->text()
              .toStdString());
    return texts;
  }
  static QLineEdit& entry(QWidget& window, int number) {
    return *rt::gui::testing::find<QLineEdit>(window, QStringLiteral("spouse%1").arg(number).toLatin1().constData());
  }
  static void clearSpouse() {
    tables::Record none;
    for (std::size_t i = 0; i < std::size(kSpouseFields); ++i)
      none.emplace_back(kSpouseFields[i], i < 5 ? Value("") : Value(rt::Date()));
    write(none);
  }
  static Texts spouse() {
    Texts texts;
    for (const char* field : kSpouseFields) texts.push_back(stored(field));
    return texts;
  }

  // The spouse window from the form, after `typed` went into the form; `inWindow`
  // works in the window. The spouse fields and whether the case is locked, right after.
  std::pair<Texts, bool> openSpouse(
      const Step& inWindow, const Step& typed = [](QWidget&) {}) {
    std::pair<Texts, bool> after;
    leaveForm(
        [&](QWidget& form) {
          typed(form);
          click(form, "spouse");
          after = {spouse(), rt::db::area(1).isLocked(1)};
        },
        {{"spouseDialog", inWindow}});
    return after;
  }
};

TEST_F(SpouseWindow, ItShowsTheStoredSpouseOrProposesTheDeceasedsNameAndAddress) {
  struct Case {
    const char* name;
    tables::Record stored;
    Texts shown;
  };
  const Case cases[] = {
      {"no spouse", {}, {"Neumann", "", "", "Am Markt 1", "12345 Kestorf", "", ""}},
      {"stored spouse without a street",
       {{"EH_NAME", "Schmidt"}, {"EH_VNAME", "Erna"}, {"EH_STR", ""}, {"EH_GEBD", rt::Date::fromYmd(1940, 5, 12)}},
       {"Schmidt", "Erna", "", "", "", "12.05.1940", ""}},
      {"first name and birth date without a surname",
       {{"EH_NAME", ""}, {"EH_VNAME", "Erna"}, {"EH_GEBD", rt::Date::fromYmd(1940, 5, 12)}},
       {"Neumann", "", "", "Am Markt 1", "12345 Kestorf", "", ""}},
  };
  Texts captions;
  for (const Case& c : cases) {
    clearSpouse();
    write(c.stored);
    Texts seen;
    const auto [after, locked] = openSpouse(
        [&](QWidget& window) {
          seen = shown(window);
          captions.clear();
          for (const rt::gui::Label* label : window.findChildren<rt::gui::Label*>())
            captions.push_back(label->caption());
          click("ok")(window);
        },
        [](QWidget& form) { typeInto(form, 5, "Neumann"); });
    EXPECT_EQ(seen, c.shown) << c.name;
    // OK stores what was shown.
    EXPECT_EQ(after, c.shown) << c.name;
    EXPECT_FALSE(locked) << c.name;
  }
  EXPECT_EQ(captions,
            Texts({"Name:", "Vorname:", "Geb.-Name:", std::string("Straße:"_cp850), "PLZ/Ort:", "geb/gest:"}));
}

TEST_F(SpouseWindow, EscConfirmsAndTheCloseButtonWritesNothingButUnlocks) {
  struct Case {
    const char* name;
    Step leave;
    Texts stored;
  };
  const Case cases[] = {
      {"Esc", press(rt::gui::kEsc), {"Meier", "Erna", "", "Am Markt 1", "12345 Kestorf", "12.05.2024", ""}},
      {"F10", press(rt::gui::fKey(10)), {"Meier", "Erna", "", "Am Markt 1", "12345 Kestorf", "12.05.2024", ""}},
      {"close button", [](QWidget& window) { window.close(); }, {"", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    clearSpouse();
    const auto [after, locked] = openSpouse([&](QWidget& window) {
      entry(window, 2).setText("Erna");
      // A day and a month take the current year.
      entry(window, 6).setText("12.05");
      c.leave(window);
    });
    EXPECT_EQ(after, c.stored) << c.name;
    EXPECT_FALSE(locked) << c.name;
  }
}

TEST_F(SpouseWindow, EnterClosesOnlyOnTheOkButton) {
  int stillOpen = 0;
  openSpouse([&](QWidget& window) {
    entry(window, 1).setFocus();
    press(rt::gui::kEnter)(window);
    if (window.isVisible()) ++stillOpen;
    rt::gui::testing::find<QWidget>(window, "ok")->setFocus();
    press(rt::gui::kEnter)(window);
  });
  EXPECT_EQ(stillOpen, 1);
  EXPECT_EQ(stored("EH_NAME"), "Meier");
}

// Enter from field to field, Tab to OK and Enter on it: the keys alone. A
// date that does not exist is refused with the field's caption and keeps the
// window open until it is mended.
// An impossible date is refused as the clerk leaves its field, named as that
// field; the focus is back on it with the text marked, so that the date typed
// next replaces it.
TEST_F(SpouseWindow, EveryFieldIsTypedByKeysAloneAndAnImpossibleDateIsRefusedOnLeavingIt) {
  clearSpouse();
  const Texts typed = {"Schmidt", "Erna", "Krause", "Lindenweg 3", "37413 Ahlbach", "30.02.1940"};
  std::string told;
  bool backOnTheDate = false;
  // Typed once the window waits for keys, active: leaving a field is heard only there.
  const Step inWindow = [&](QWidget& window) {
    QTimer::singleShot(0, &window, [&] {
      entry(window, 1).setFocus();
      entry(window, 1).selectAll();
      for (const std::string& text : typed) {
        rt::gui::testing::type(window, text);
        press(rt::gui::kEnter)(window);
      }
      QCoreApplication::sendPostedEvents();
      backOnTheDate = window.focusWidget() == &entry(window, 6) && entry(window, 6).text() == "30.02.1940";
      rt::gui::testing::type(window, "29.02.1940");
      press(rt::gui::kEnter)(window);
      rt::gui::testing::type(window, "01.04.2024");
      press(rt::gui::kTab)(window);
      press(rt::gui::kEnter)(window);  // on OK
    });
  };
  const Step answer = [&](QWidget& box) {
    rt::gui::testing::hesitate();
    told = qobject_cast<QMessageBox*>(&box)->text().toStdString();
    press(rt::gui::kEnter)(box);
  };
  leaveForm([&](QWidget& form) { click(form, "spouse"); }, {{"spouseDialog", inWindow}, {"messageBox", answer}});
  EXPECT_TRUE(backOnTheDate);
  EXPECT_EQ(told.rfind("Geburtsdatum: 30.02.1940 ist kein gültiges Datum.", 0), 0u) << told;
  EXPECT_EQ(spouse(), (Texts{"Schmidt", "Erna", "Krause", "Lindenweg 3", "37413 Ahlbach", "29.02.1940", "01.04.2024"}));
}

}  // namespace
}  // namespace caseops
