/*
 * Types into the running case form and checks what happens once a field is left: the text of
 * related fields, the focus, the record and its lock. Each test rewrites the single record, then
 * passes a step that runs while the form is open; checks placed after that call see the record as
 * leaving the form saved it. Timing matters throughout, because a rule may fill a field on screen
 * before the record holds the value. The recorded changes and the registered routines outlast one
 * run of the form, so they are cleared or replaced.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <memory>

#include "caseform/caseform_testing.h"
#include "rt/core/date.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/message_box.h"
#include "rt/gui/text_part.h"

namespace caseform {
namespace {

using rt::Value;
using Strings = std::vector<std::string>;

// Case 4711 with a home address and a hospital as the place of death,
// written anew before each run of the form.
class FieldRules : public testing::CaseFormTest {
 protected:
  FieldRules() {
    // The row must be in the table before the areas are opened; later runs only overwrite it, so
    // record 1 stays the case shown.
    append("best", {{{"AUFTRNR", 4711.0}}});
    openCases();
  }

  void runOnFreshCase(const Step& step, const std::vector<std::pair<std::string, Step>>& later = {}) {
    // The values agree with each other: 1 March 2024 is a Friday, so a weekday that differs from
    // "Freitag" afterwards can only come from a rule.
    write({{"NAME", "Meier"},
           {"STRASSE", "Am Markt 1"},
           {"PLZ_ORT", "12345 Kestorf"},
           {"KZWO", ""},
           {"VERST_KZ", "KH1"},
           {"VERST_IN1", "Klinikum"},
           {"VERST_IN2", "Weg 2"},
           {"VERST_IN3", "99999 Rallmoor"},
           {"BUSZEIT", 9.5},
           {"MESSEDAT", rt::Date()},
           {"BEERD_DAT", rt::Date::fromYmd(2024, 3, 1)},
           {"BEERDTAG", "Freitag"},
           {"DEKO", ""}});
    // Tests that loop run the form several times, and leaving it records a change; without this,
    // changes.front() could belong to the previous turn.
    changes.clear();
    runForm(step, later);
  }

  static Strings texts(QWidget& form, int first, int last) {
    Strings shown;
    // Both ends count: 19 to 22 gives four strings, the place code and the three lines of its
    // address.
    for (int number = first; number <= last; ++number) shown.push_back(field(form, number).editBuffer());
    return shown;
  }
  // The form's own focus: after a message box the form may not be active again yet.
  static bool hasFocus(QWidget& form, int number) { return form.focusWidget() == &fieldWidget(form, number); }
  // As the clerk's next key would find it after a message box.
  static void activeAgain(QWidget& form) {
    form.activateWindow();
    // Waits at most a second and ignores the outcome, so a slow window manager does not fail the
    // test at this point.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&form, 1000);
  }
  // A field in the before and after images of the first change recorded.
  std::pair<std::string, std::string> recorded(std::string_view name) {
    // With nothing recorded the pair is empty, so the comparison fails with a message instead of
    // reading the front of an empty vector.
    if (changes.empty()) return {};
    // Brings each kind of value to one comparable text: a date as 20240301, an empty date as eight
    // blanks, a number through std::to_string. Expected numbers must take the same way, since 9.5
    // becomes "9.500000".
    const auto text = [](const Value& value) {
      if (value.isDate()) return value.date().dtos();
      if (value.isNumber()) return std::to_string(value.num());
      return rt::trim(value.text());
    };
    return {text(changes.front().before.at(position(name))), text(changes.front().after.at(position(name)))};
  }
  // Krankenhaus answers a choice or Esc; it keeps the keys it was given.
  struct Lookup {
    bool choose = true;
    // One entry for each call, so the length also shows how often the list was opened.
    Strings keys;
  };
  std::shared_ptr<Lookup> fakeLookup() {
    auto lookup = std::make_shared<Lookup>();
    // The routine shares ownership of the Lookup with the test, so the test can change the answer
    // between runs and the registered routine never points to a dead object.
    rt::expr::routines().add("Krankenhaus", [lookup](std::vector<Value>& arguments) {
      lookup->keys.push_back(arguments.at(0).text());
      const Strings chosen = {"KH7", "St. Marien", "Kirchweg 3", "12345 Kestorf"};
      // Arguments 2 to 5 are overwritten even on Esc, with "alt". A form that copied them back
      // without looking at the returned flag would show "alt" in fields 19 to 22.
      for (std::size_t i = 0; i < chosen.size(); ++i) arguments.at(2 + i) = lookup->choose ? chosen[i] : "alt";
      return Value(lookup->choose);
    });
    return lookup;
  }
  ~FieldRules() override {
    rt::expr::routines().add("Krankenhaus", [](std::vector<Value>&) { return Value(false); });
  }
};

TEST_F(FieldRules, KindOfPlaceWFillsThePlaceWithTheHomeAddressAndTheFocusGoesOn) {
  struct Case {
    const char* typed;
    Strings place;       // fields 19 to 22 after the rule
    const char* street;  // STRASSE in the record right after the rule
  };
  // The lower-case "w" must work as well; "K" and an empty entry leave the place alone and store
  // no new street.
  const Case cases[] = {
      {"w", {"", "zu Hause", "Neue Str. 5", "54321 Quellbrunn"}, "Neue Str. 5"},
      {"K", {"KH1", "Klinikum", "Weg 2", "99999 Rallmoor"}, "Am Markt 1"},
      {"", {"KH1", "Klinikum", "Weg 2", "99999 Rallmoor"}, "Am Markt 1"},
  };
  for (const Case& c : cases) {
    runOnFreshCase([&](QWidget& form) {
      // The address is changed on screen first, so the rule must take what the clerk has just
      // typed and not the "Am Markt 1" of the record.
      typeInto(form, 8, "Neue Str. 5");
      typeInto(form, 9, "54321 Quellbrunn");
      typeInto(form, 17, c.typed);
      fieldWidget(form, 18).setFocus();  // on to the town code
      EXPECT_EQ(stored("KZWO"), c.typed);
      EXPECT_EQ(texts(form, 19, 22), c.place) << c.typed;
      // With "w" the typed street is already in the record at this point, while VERST_IN1 below
      // still reads "Klinikum": the place itself waits on screen for the next save.
      EXPECT_EQ(stored("STRASSE"), c.street) << c.typed;
      EXPECT_EQ(stored("VERST_IN1"), "Klinikum") << c.typed;
      // Focus was requested for field 18 but ends on 20, also where the rule fills nothing.
      EXPECT_TRUE(hasFocus(form, 20)) << c.typed;
      EXPECT_FALSE(rt::db::area(1).isLocked(1));
    });
  }
}

// Up and Shift+Tab from field 17 go back to field 16, and "W" fills the
// place all the same: no home death is saved with a hospital's address.
TEST_F(FieldRules, GoingBackFromKindOfPlaceWFillsThePlaceAndTheFocusGoesBack) {
  for (const int key : {rt::gui::kUp, rt::gui::shift(rt::gui::kTab)}) {
    runOnFreshCase([&](QWidget& form) {
      fieldWidget(form, 17).setFocus();
      rt::gui::testing::type(form, "W");
      rt::gui::testing::press(form, key);
      // Delivers what the key press posted, so that the focus has settled before it is checked.
      QCoreApplication::sendPostedEvents();
      EXPECT_TRUE(hasFocus(form, 16)) << key;
      EXPECT_EQ(texts(form, 19, 22), (Strings{"", "zu Hause", "Am Markt 1", "12345 Kestorf"})) << key;
    });
    // Checked after the form has closed, because the filled place reaches the record only with the
    // save on leaving.
    EXPECT_EQ(stored("KZWO"), "W") << key;
    EXPECT_EQ(stored("VERST_KZ"), "") << key;
    EXPECT_EQ(stored("VERST_IN1"), "zu Hause") << key;
    EXPECT_EQ(stored("VERST_IN3"), "12345 Kestorf") << key;
  }
}

TEST_F(FieldRules, ValuesWrittenByTheRulesAreRecordedWithTheNextSave) {
  runOnFreshCase([&](QWidget& form) {
    typeInto(form, 17, "w");
    typeInto(form, 35, "14,5");
    typeInto(form, 56, "24.12.");
    typeInto(form, 57, "10,30");
    typeInto(form, 59, "24.12.2027");
    typeInto(form, 60, "9");
    fieldWidget(form, 2).setFocus();
    // The rules have run by now, yet nothing is recorded; the click on "next" must produce one
    // change holding the old and new values together.
    EXPECT_TRUE(changes.empty());
    click(form, "next");
  });
  ASSERT_EQ(changes.size(), 2u);  // the move, then leaving
  EXPECT_EQ(recorded("KZWO"), std::make_pair(std::string(), std::string("w")));
  EXPECT_EQ(recorded("VERST_IN1"), std::make_pair(std::string("Klinikum"), std::string("zu Hause")));
  EXPECT_EQ(recorded("BUSZEIT"), std::make_pair(std::to_string(9.5), std::to_string(14.5)));
  // The date typed without a year is completed to 2024, and the empty date before it compares as
  // eight blanks.
  EXPECT_EQ(recorded("MESSEDAT"), std::make_pair(std::string("        "), std::string("20241224")));
  // The fresh case does not set MESSEZEIT, so its before image is 0. The digits after the point
  // are minutes: "10,30" is stored as 10.3.
  EXPECT_EQ(recorded("MESSEZEIT"), std::make_pair(std::to_string(0.0), std::to_string(10.3)));
  EXPECT_EQ(recorded("BEERD_DAT"), std::make_pair(std::string("20240301"), std::string("20271224")));
  EXPECT_EQ(recorded("BEERD_ZEIT"), std::make_pair(std::to_string(0.0), std::to_string(9.0)));
}

TEST_F(FieldRules, DatesAndTimesShowAsStoredOnceTheFieldIsLeft) {
  struct Case {
    int number;
    const char* field;
    const char* typed;
    const char* shown;
    const char* stored;
    const char* weekday;  // field 58 afterwards
  };
  // Screen and record may differ: an emptied time shows nothing but is stored as 0.00, and "9" is
  // padded to five characters on screen. Only BEERD_DAT moves the weekday: 17 March 2024 is a
  // Sunday, and clearing the date clears the day.
  const Case cases[] = {
      {35, "BUSZEIT", "14:30", "14.30", "14.30", "Freitag"},
      {35, "BUSZEIT", "", "", "0.00", "Freitag"},
      {56, "MESSEDAT", "24.12.", "24.12.2024", "24.12.2024", "Freitag"},
      {57, "MESSEZEIT", "10,30", "10.30", "10.30", "Freitag"},
      {60, "BEERD_ZEIT", "9", " 9.00", "9.00", "Freitag"},
      {59, "BEERD_DAT", "17.03.", "17.03.2024", "17.03.2024", "Sonntag"},
      {59, "BEERD_DAT", "", "", "", ""},
  };
  for (const Case& c : cases) {
    runOnFreshCase([&](QWidget& form) {
      typeInto(form, c.number, c.typed);
      // Moving to field 2 is what leaves the field and starts its rule.
      fieldWidget(form, 2).setFocus();
      EXPECT_EQ(field(form, c.number).editBuffer(), c.shown) << c.field << " " << c.typed;
      EXPECT_EQ(stored(c.field), c.stored) << c.field << " " << c.typed;
      EXPECT_EQ(field(form, 58).editBuffer(), c.weekday) << c.field << " " << c.typed;
      // The weekday reaches the record with the next save only.
      EXPECT_EQ(stored("BEERDTAG"), "Freitag");
      EXPECT_FALSE(rt::db::area(1).isLocked(1));
    });
    // Leaving the form has saved by now, so the weekday that was only on screen inside the step
    // must be stored.
    EXPECT_EQ(stored("BEERDTAG"), c.weekday);
  }
}

// Leaving field 19, its button or Alt+K there: the list opens once.
TEST_F(FieldRules, TheHospitalListFillsThePlaceOnAChoiceAndLeavesItOnEsc) {
  enum class Asked { Leaving, Button, Key };
  struct Case {
    bool choose;
    Asked asked;
    Strings place;
  };
  // On Esc field 19 keeps the typed text as it is, trailing blank included, and the address stays
  // that of the old place.
  const Case cases[] = {
      {true, Asked::Leaving, {"KH7", "St. Marien", "Kirchweg 3", "12345 Kestorf"}},
      {true, Asked::Button, {"KH7", "St. Marien", "Kirchweg 3", "12345 Kestorf"}},
      {true, Asked::Key, {"KH7", "St. Marien", "Kirchweg 3", "12345 Kestorf"}},
      {false, Asked::Leaving, {"kh7 ", "Klinikum", "Weg 2", "99999 Rallmoor"}},
  };
  const std::shared_ptr<Lookup> lookup = fakeLookup();
  for (const Case& c : cases) {
    lookup->choose = c.choose;
    lookup->keys.clear();
    runOnFreshCase([&](QWidget& form) {
      typeInto(form, 19, "kh7 ");
      if (c.asked == Asked::Button) {
        click(form, "hospital");
      } else if (c.asked == Asked::Key) {
        rt::gui::testing::press(form, rt::gui::alt('K'));
        QCoreApplication::sendPostedEvents();
      } else {
        fieldWidget(form, 20).setFocus();
      }
      // The lookup gets the code trimmed and in capitals. Exactly one entry is expected, although
      // the button and Alt+K could also set off the rule for leaving field 19.
      EXPECT_EQ(lookup->keys, Strings{"KH7"});
      // The typed code is stored before the list opens, whatever is then chosen; the address lines
      // follow with a later save.
      EXPECT_EQ(stored("VERST_KZ"), "kh7");
      EXPECT_EQ(stored("VERST_IN1"), "Klinikum");
      EXPECT_EQ(texts(form, 19, 22), c.place);
      EXPECT_TRUE(hasFocus(form, 20));
      EXPECT_FALSE(rt::db::area(1).isLocked(1));
    });
  }
}

TEST_F(FieldRules, NoRuleRunsWhenTheWindowItselfLosesTheFocus) {
  const std::shared_ptr<Lookup> lookup = fakeLookup();
  runOnFreshCase(
      [&](QWidget& form) {
        typeInto(form, 19, "KH2");
        rt::gui::messageBox(&form, "Hinweis", "Test", rt::gui::Buttons::Ok);
        // Must be checked inside the step: the box took the focus from the window, but field 19
        // was not left for another field of the form.
        EXPECT_TRUE(lookup->keys.empty());
      },
      {{"messageBox", [](QWidget& box) { rt::gui::testing::press(box, rt::gui::kEnter); }}});
}

TEST_F(FieldRules, TheTwoDecorationFieldsStayInStep) {
  for (const auto& [typedInto, other] : {std::pair{28, 52}, std::pair{52, 28}}) {
    // The text names the field typed into, so the two directions store different values.
    const std::string decoration = "Kranz " + std::to_string(typedInto);
    runOnFreshCase([&](QWidget& form) {
      typeInto(form, typedInto, decoration);
      fieldWidget(form, 2).setFocus();
      EXPECT_EQ(field(form, other).editBuffer(), decoration);
    });
    EXPECT_EQ(stored("DEKO"), decoration);
  }
}

// What cannot be read is refused where the field is left and before any
// key writes the case: the record keeps its values, the field its text and
// the focus, and the form cannot be left until the field is mended.
TEST_F(FieldRules, AnEntryThatCannotBeReadIsRefusedAndNothingIsWrittenUntilItIsMended) {
  Strings told;
  // Answers one message box and keeps its text; three are queued below, one for each refusal.
  const Step tell = [&](QWidget& box) {
    rt::gui::testing::hesitate();
    told.push_back(qobject_cast<QMessageBox*>(&box)->text().toStdString());
    rt::gui::testing::press(box, rt::gui::kEnter);
  };
  runOnFreshCase(
      [&](QWidget& form) {
        // February has no 31st, so Enter must be answered by the first box and the weekday must
        // stay as it was.
        typeInto(form, 59, "31.02.2026");
        rt::gui::testing::press(form, rt::gui::kEnter);
        EXPECT_TRUE(hasFocus(form, 59));
        EXPECT_EQ(field(form, 59).editBuffer(), "31.02.2026");
        EXPECT_EQ(field(form, 58).editBuffer(), "Freitag");
        activeAgain(form);
        // Mends the date so that field 59 can be left; typing in field 6 next runs its rule, which
        // sets the weekday checked at the end.
        field(form, 59).setData("25.12.2027");
        typeInto(form, 6, "Anna");
        typeInto(form, 35, "123");
        rt::gui::testing::press(form, rt::gui::kPgDn);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(hasFocus(form, 35));
        EXPECT_EQ(field(form, 35).editBuffer(), "123");
        // "Anna" is readable, but the unreadable time in field 35 holds back the whole save, not
        // just its own field.
        EXPECT_EQ(stored("VORNAME"), "");
        EXPECT_EQ(stored("BUSZEIT"), "9.50");
        EXPECT_TRUE(changes.empty());
        rt::gui::testing::press(form, rt::gui::kEsc);
        // Stops here if Esc closed the form, since the next line would touch its fields.
        ASSERT_TRUE(form.isVisible());
        // Without this the form could not be left after the step.
        field(form, 35).setData("14:30");
      },
      {{"messageBox", tell}, {"messageBox", tell}, {"messageBox", tell}});
  ASSERT_EQ(told.size(), 3u);
  // A search with rfind from position 0 that yields 0 is a test for the beginning; the rest of the
  // message is left open.
  EXPECT_EQ(told[0].rfind("Beerdigung am: 31.02.2026 ist kein gültiges Datum.", 0), 0u) << told[0];
  EXPECT_EQ(told[1].rfind("Bus-Zeit: 123 ist keine gültige Uhrzeit", 0), 0u) << told[1];
  EXPECT_EQ(told[2], told[1]);
  EXPECT_EQ(stored("VORNAME"), "Anna");
  EXPECT_EQ(stored("BUSZEIT"), "14.30");
  EXPECT_EQ(stored("BEERD_DAT"), "25.12.2027");
  // 25 December 2027 is a Saturday.
  EXPECT_EQ(stored("BEERDTAG"), "Samstag");
}

}  // namespace
}  // namespace caseform
