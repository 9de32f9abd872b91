#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "caseform/caseform_testing.h"
#include "rt/core/date.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/gui/colours.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/focus_order.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/text_part.h"
#include "rt/gui/tone.h"

namespace caseform {
namespace {

using namespace rt::gui;
using rt::Value;
using rt::gui::testing::press;

class CaseFormByKeys : public testing::CaseFormTest {
 protected:
  CaseFormByKeys() {
    append("best", {{{"AUFTRNR", 4711.0}, {"BEERDTAG", "Freitag"}}});
    openCases();
    // The hospital list, left with Esc.
    fake("Krankenhaus", [](std::vector<Value>&) { return Value(false); });
  }

  // The number of the entry field that holds the form's focus; 0 for none.
  static int focused(QWidget& form) {
    for (int number = 1; number <= 68; ++number)
      if (form.focusWidget() == &fieldWidget(form, number)) return number;
    return 0;
  }

  // What the clerk types into a field: its number, as much of it as the field takes.
  // A key, what it posted, and the form active again after a question it asked.
  static void pressAndSettle(QWidget& form, int code) {
    press(form, code);
    QCoreApplication::sendPostedEvents();
    form.activateWindow();
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&form, 1000);
  }

  static std::string typedFor(QWidget& form, int number) {
    const std::map<int, std::string> own = {
        {11, "03.02.1941"}, {12, "14032024"}, {17, "K"},          {19, "KH1"}, {35, "14:30"},
        {56, "20.03.2024"}, {57, "10,15"},    {59, "25.12.2027"}, {60, "9"},   {67, "Notiz"},
    };
    if (auto found = own.find(number); found != own.end()) return found->second;
    std::string text = "F" + std::to_string(number);
    const int length = qobject_cast<EntryField*>(&fieldWidget(form, number))->bufferLength();
    return text.substr(text.size() - std::min<std::size_t>(text.size(), static_cast<std::size_t>(length)));
  }
};

// Column by column, left first, each top to bottom: the deceased under the
// adviser, the client under the telephone, the place of death and the
// service group; then the funeral column, its last rows, the note and the
// status line.
TEST_F(CaseFormByKeys, TheFieldsAreReachedInReadingOrderOnEveryDesktop) {
  std::vector<int> expected = {2};
  const auto add = [&expected](int first, int last) {
    for (int number = first; number <= last; ++number) expected.push_back(number);
  };
  add(4, 13);
  add(3, 3);
  add(39, 48);
  add(14, 38);
  add(49, 68);
  for (rt::gui::Size desktop : {rt::gui::Size{800, 600}, rt::gui::Size{1024, 768}, rt::gui::Size{1280, 1024}}) {
    rt::gui::setDesktopSize(desktop);
    std::vector<int> order;
    runForm([&](QWidget& form) {
      for (QWidget* part : focusOrder(form, false))
        for (int number = 1; number <= 68; ++number)
          if (part == &fieldWidget(form, number)) order.push_back(number);
    });
    EXPECT_EQ(order, expected) << desktop.width;
  }
}

// Enter, Up and Tab alone, from the first field to the last: every field
// takes what was typed (the date of death as digits alone), the rules do their work on the way, and one save
// stores it all. The rules of fields 17 and 19 send the focus on to field
// 20 only when the clerk goes forward: from there Up reaches 19, 18, 17 and
// 16 without the hospital list, and Enter from 19 looks up (field 1 takes
// no entry).
TEST_F(CaseFormByKeys, AWholeCaseIsTypedByKeysAloneAndSaved) {
  std::set<int> visited;
  std::map<int, std::string> typed;
  int lastTwin = 0;
  const auto lookups = [this] { return std::ranges::count(callNames(), std::string("Krankenhaus")); };
  runForm([&](QWidget& form) {
    fieldWidget(form, 2).setFocus();
    for (int number = focused(form); number != 0 && !visited.contains(number); number = focused(form)) {
      visited.insert(number);
      typed[number] = typedFor(form, number);
      rt::gui::testing::type(form, typed[number]);
      if (number == 28 || number == 52) lastTwin = number;
      if (number == 20 && !visited.contains(19)) {
        EXPECT_EQ(fieldWidget(form, 20).palette().color(QPalette::Base), Colour::index(3).resolve())
            << "field 17's rule leaves the name shown as the field being typed in";
        for (int back : {19, 18}) {
          press(form, kUp);
          ASSERT_EQ(focused(form), back) << "back past the rule of field " << back + 1;
          visited.insert(back);
          typed[back] = typedFor(form, back);
          rt::gui::testing::type(form, typed[back]);
        }
        EXPECT_EQ(lookups(), 0) << "going back through field 19 opens no list";
        press(form, kUp);
        press(form, kUp);
        ASSERT_EQ(focused(form), 16) << "back past the rule of field 17";
        press(form, kEnter);
        press(form, kEnter);
        ASSERT_EQ(focused(form), 20) << "forward from field 17 its rule sends the focus on";
        press(form, kUp);
        press(form, kEnter);
        ASSERT_EQ(focused(form), 20) << "the hospital lookup sends the focus to the name";
        EXPECT_EQ(lookups(), 1);
        EXPECT_EQ(fieldWidget(form, 20).palette().color(QPalette::Base), Colour::index(3).resolve())
            << "and the name is shown as the field being typed in";
        EXPECT_EQ(field(form, 19).editBuffer(), typed[19]) << "the list left with Esc changes nothing";
        rt::gui::testing::type(form, typed[20]);
      }
      press(form, number == 67 ? kTab : kEnter);
    }
    std::set<int> expected;
    for (int number = 2; number <= 68; ++number) expected.insert(number);
    EXPECT_EQ(visited, expected);
    press(form, kPgDn);  // saves, and stays on the case
    QCoreApplication::sendPostedEvents();
    for (int number = 2; number <= 68; ++number) field(form, number).setData();
    for (const auto& [number, text] : typed) {
      std::string shown = text;
      if (number == 12) shown = "14.03.2024";
      if (number == 35) shown = "14.30";
      if (number == 57) shown = "10.15";
      if (number == 60) shown = " 9.00";
      if (number == 58) shown = "Samstag";
      if (number == 28 || number == 52) shown = typed[lastTwin];
      EXPECT_EQ(field(form, number).editBuffer(), shown) << "field " << number;
    }
  });
  EXPECT_EQ(stored("GEB_DATUM"), "03.02.1941");
  EXPECT_EQ(stored("GESTORBEN"), "14.03.2024");
  EXPECT_EQ(stored("BUSZEIT"), "14.30");
  EXPECT_EQ(stored("BEERDTAG"), "Samstag");
  EXPECT_EQ(stored("NOTIZ"), "Notiz");
  EXPECT_EQ(stored("KZWO"), "K");
  EXPECT_EQ(stored("VERST_KZ"), "KH1");
}

// The save stores the age at death where the dates typed changed it, and
// where it stands at 0 over both; a stored age over dates left alone stays.
TEST_F(CaseFormByKeys, TheSaveStoresTheAgeWhereTheDatesChangedOrItStoodAtNought) {
  struct Case {
    const char* what;
    rt::Date born;
    rt::Date died;
    double age;
    std::vector<std::pair<int, const char*>> typed;
    const char* stored;
  };
  const auto date = [](int day, int month, int year) { return rt::Date::fromYmd(year, month, day); };
  const rt::Date born = date(3, 5, 1938);
  const rt::Date died = date(14, 12, 2026);
  const Case cases[] = {
      {"a new case's dates typed", {}, {}, 0, {{11, "03051938"}, {12, "14122026"}}, "88"},
      {"born and died on one day", {}, {}, 0, {{11, "10052024"}, {12, "10052024"}}, "0"},
      {"the death date changed", date(1, 7, 1946), date(3, 1, 2017), 70, {{12, "29022024"}}, "77"},
      {"0 over both dates", born, died, 0, {{5, "Lammers"}}, "88"},
      {"a stored age over dates left alone", born, died, 70, {{5, "Lammers"}}, "70"},
  };
  for (const Case& c : cases) {
    write({{"GEB_DATUM", c.born}, {"GESTORBEN", c.died}, {"JAHRE", c.age}});
    runForm([&](QWidget& form) {
      for (const auto& [number, text] : c.typed) {
        fieldWidget(form, number).setFocus();
        rt::gui::testing::retype(form, *qobject_cast<EntryField*>(&fieldWidget(form, number)), text);
      }
      pressAndSettle(form, kPgDn);
      EXPECT_EQ(stored("JAHRE"), c.stored) << c.what;
    });
  }
}

// Whenever the form shows a case, new or found, the clerk types on at once in
// the first field that takes entry, shown as the field being typed in; a
// move to the next case leaves the focus in the field the clerk had chosen.
// Either way the field is entered as Enter enters it: what is typed replaces
// what it showed, and the next save stores that.
TEST_F(CaseFormByKeys, ACaseShownTakesTheTypingInTheFirstFieldUnlessTheClerkChoseAnother) {
  for (const char* routine : {"Suchen", "NeuVB", "Radio", "VersEingabe"}) fake(routine);
  write({{"BERATER", "3"}, {"TESTAMENT", "Elisabeth"}});
  struct Case {
    const char* what;
    int key;
    int focus;
    const char* typed;
  };
  const Case cases[] = {
      {"opened", 0, 2, "XY"},        {"new case", alt('N'), 2, "AB"},  {"search", alt('S'), 2, "CD"},
      {"action", alt('V'), 2, "EF"}, {"next case", kPgDn, 30, "Anna"},
  };
  runForm([&](QWidget& form) {
    const Case* before = nullptr;
    for (const Case& c : cases) {
      if (c.key != 0) {
        fieldWidget(form, 30).setFocus();
        pressAndSettle(form, c.key);
        EXPECT_EQ(stored(before->focus == 2 ? "BERATER" : "TESTAMENT"), before->typed) << c.what;
      }
      ASSERT_EQ(focused(form), c.focus) << c.what;
      EXPECT_EQ(fieldWidget(form, c.focus).palette().color(QPalette::Base), Colour::index(3).resolve()) << c.what;
      rt::gui::testing::type(form, c.typed);
      EXPECT_EQ(field(form, c.focus).editBuffer(), c.typed) << c.what;
      before = &c;
    }
    pressAndSettle(form, kPgDn);
  });
  EXPECT_EQ(stored("BERATER"), "EF");
  EXPECT_EQ(stored("TESTAMENT"), "Anna");
}

// A field's buffer full, a key it cannot take sounds the refusal tone and
// changes nothing, in a field the program focused and typed over as in one
// the clerk typed full.
TEST_F(CaseFormByKeys, AKeyAFullFieldCannotTakeIsRefusedAloud) {
  write({{"GESTORBEN", rt::Date::fromYmd(2024, 3, 14)}});
  std::string told;
  runForm(
      [&](QWidget& form) {
        fieldWidget(form, 11).setFocus();
        press(form, kEnter);
        ASSERT_EQ(focused(form), 12);
        rt::gui::testing::type(form, "15.03.2024");
        const int tones = rt::gui::tonesSounded();
        rt::gui::testing::type(form, "9");
        EXPECT_EQ(rt::gui::tonesSounded(), tones + 1);
        EXPECT_EQ(field(form, 12).editBuffer(), "15.03.2024");
        press(form, kPgDn);
        QCoreApplication::sendPostedEvents();
      },
      {{"messageBox", [&](QWidget& box) {
          rt::gui::testing::hesitate();
          told = qobject_cast<QMessageBox*>(&box)->text().toStdString();
          press(box, kEnter);
        }}});
  EXPECT_EQ(told, "Feld voll: höchstens 10 Zeichen.\nNicht übernommen: \"9\"");
  EXPECT_EQ(stored("GESTORBEN"), "15.03.2024");
}

// A date that cannot be read is refused as soon as the clerk leaves its field,
// named as the field it is in; the text stays to be mended, the record keeps
// its date, and the focus is back in the field with the text marked.
TEST_F(CaseFormByKeys, AWrongDateIsRefusedOnLeavingItsFieldByItsOwnName) {
  write({{"GEB_DATUM", rt::Date::fromYmd(1941, 2, 3)}, {"GESTORBEN", rt::Date::fromYmd(2024, 3, 14)}});
  struct Case {
    int number;
    const char* field;
    const char* name;
    const char* kept;
  };
  const Case cases[] = {{11, "GEB_DATUM", "Geburtsdatum:", "03.02.1941"},
                        {12, "GESTORBEN", "Sterbedatum:", "14.03.2024"}};
  for (const Case& c : cases) {
    std::string said;
    runForm(
        [&](QWidget& form) {
          fieldWidget(form, c.number).setFocus();
          rt::gui::testing::retype(form, *qobject_cast<EntryField*>(&fieldWidget(form, c.number)), "31.02.2024");
          pressAndSettle(form, kEnter);
          EXPECT_EQ(focused(form), c.number) << c.field;
          EXPECT_EQ(field(form, c.number).editBuffer(), "31.02.2024") << c.field;
          EXPECT_EQ(stored(c.field), c.kept) << c.field;
          rt::gui::testing::type(form, "01.03.2024");
          pressAndSettle(form, kPgDn);
        },
        {{"messageBox", [&](QWidget& box) {
            rt::gui::testing::hesitate();
            said = static_cast<QMessageBox&>(box).text().toStdString();
            press(box, kEnter);
          }}});
    EXPECT_TRUE(said.starts_with(c.name)) << said;
    EXPECT_EQ(stored(c.field), "01.03.2024") << c.field;
  }
}

// A date typed one digit short has a year of three digits, which no clerk
// means: refused as an impossible date is, in the field as Enter leaves it
// marked, and the next text typed over it is stored.
TEST_F(CaseFormByKeys, ADateWithAYearOfThreeDigitsIsRefusedAsAWrongDateIs) {
  for (const char* typed : {"1812201", "0102195", "31.02.2016"}) {
    write({{"GESTORBEN", rt::Date::fromYmd(2024, 3, 14)}});
    std::string said;
    runForm(
        [&](QWidget& form) {
          fieldWidget(form, 11).setFocus();
          pressAndSettle(form, kEnter);
          ASSERT_EQ(focused(form), 12) << typed;
          rt::gui::testing::type(form, typed);
          pressAndSettle(form, kEnter);
          EXPECT_EQ(focused(form), 12) << typed;
          EXPECT_EQ(field(form, 12).editBuffer(), typed);
          EXPECT_EQ(stored("GESTORBEN"), "14.03.2024") << typed;
          rt::gui::testing::type(form, "18122016");
          pressAndSettle(form, kPgDn);
        },
        {{"messageBox", [&](QWidget& box) {
            rt::gui::testing::hesitate();
            said = static_cast<QMessageBox&>(box).text().toStdString();
            press(box, kEnter);
          }}});
    EXPECT_TRUE(said.starts_with(std::string("Sterbedatum: ") + typed + " ist kein gültiges Datum.")) << said;
    EXPECT_EQ(stored("GESTORBEN"), "18.12.2016") << typed;
  }
}

// Going back from the field of a rule that sends the focus on: Up and
// Shift+Tab from field 17 reach field 16, and from field 20 pass field 19
// without the hospital list.
TEST_F(CaseFormByKeys, GoingBackPassesTheRulesThatSendTheFocusOn) {
  for (int key : {kUp, shift(kTab)}) {
    runForm([&](QWidget& form) {
      fieldWidget(form, 17).setFocus();
      rt::gui::testing::retype(form, *qobject_cast<EntryField*>(&fieldWidget(form, 17)), "W");
      pressAndSettle(form, key);
      EXPECT_EQ(focused(form), 16) << key;
      fieldWidget(form, 20).setFocus();
      pressAndSettle(form, key);
      pressAndSettle(form, key);
      EXPECT_EQ(focused(form), 18) << key;
    });
    EXPECT_EQ(std::ranges::count(callNames(), std::string("Krankenhaus")), 0) << key;
  }
}

// With the cursor still in the field: the decoration reaches its twin and the
// funeral date its weekday before the key acts, and a key that saves stores both.
TEST_F(CaseFormByKeys, EveryKeyOfTheKeyTableTakesTheEditOfTheFieldItIsPressedIn) {
  for (const char* routine : {"Suchen", "NeuVB", "Radio", "Ehe", "VersEingabe", "Rech3Eingabe", "Rech5Eingabe",
                              "StapelEingabe", "AuftrKontrolle", "Ansprech"})
    fake(routine);
  struct Key {
    int code;
    bool saves;
  };
  // The transfers ask first; Cancel leaves them, after the field was taken.
  const Key keys[] = {{alt('S'), true},
                      {alt('N'), true},
                      {ctrl(kPgUp), true},
                      {kPgUp, true},
                      {kPgDn, true},
                      {ctrl(kPgDn), true},
                      {alt('E'), true},
                      {alt('K'), false},
                      {alt('V'), true},
                      {alt('H'), true},
                      {alt('F'), true},
                      {alt('P'), true},
                      {alt('O'), true},
                      {alt('R'), true},
                      {shift(fKey(11)), false},
                      {ctrl(shift(kUp)), false},
                      {ctrl(shift(kRight)), false}};
  const auto cancel = [](QWidget& box) {
    rt::gui::testing::click(*rt::gui::testing::find<QAbstractButton>(box, "cancel"));
  };
  std::vector<std::pair<std::string, Step>> questions(3, {"messageBox", cancel});
  const char* const dates[] = {"24.12.2027", "25.12.2027"};
  const char* const weekdays[] = {"Freitag", "Samstag"};
  runForm(
      [&](QWidget& form) {
        int round = 0;
        for (const Key& key : keys) {
          const std::string decoration = "Kranz " + std::to_string(++round);
          typeInto(form, 28, decoration);
          pressAndSettle(form, key.code);
          EXPECT_EQ(field(form, 52).editBuffer(), decoration) << key.code;
          if (key.saves) {
            EXPECT_EQ(stored("DEKO"), decoration) << key.code;
          }
          typeInto(form, 59, dates[round % 2]);
          pressAndSettle(form, key.code);
          EXPECT_EQ(field(form, 58).editBuffer(), weekdays[round % 2]) << key.code;
          if (key.saves) {
            EXPECT_EQ(stored("BEERDTAG"), weekdays[round % 2]) << key.code;
          }
        }
        typeInto(form, 52, "Gesteck");
        press(form, kEsc);
      },
      [&] {
        std::vector<std::pair<std::string, Step>> answers;
        for (int twice = 0; twice < 2; ++twice) answers.insert(answers.end(), questions.begin(), questions.end());
        return answers;
      }());
  EXPECT_EQ(stored("DEKO"), "Gesteck");
}

// A deleted case is never shown again: the form goes on with the next case
// (the one before at the end, none when it was the last), and no save
// writes into the deleted record.
TEST_F(CaseFormByKeys, AfterADeletionTheFormShowsAnotherCaseAndASaveLeavesTheDeletedOneAlone) {
  rt::db::closeAll();
  append("best", {{{"AUFTRNR", 4712.0}, {"NAME", "Zweite"}}, {{"AUFTRNR", 4713.0}, {"NAME", "Dritte"}}});
  openCases();
  fake("Loeschen", [](std::vector<Value>&) {
    rt::db::WorkArea& cases = rt::db::area(1);
    EXPECT_TRUE(cases.lock());
    cases.deleteRecord();
    cases.commit();
    return Value();
  });
  rt::db::area(1).goTop();
  std::vector<std::string> shown;
  runForm([&](QWidget& form) {
    for (int deletion = 0; deletion < 3; ++deletion) {
      typeInto(form, 6, "getippt");
      pressAndSettle(form, shift(kDelete));
      shown.push_back(field(form, 1).editBuffer() + " " + field(form, 5).editBuffer());
      typeInto(form, 6, "danach");
      pressAndSettle(form, kPgDn);
    }
  });
  rt::db::WorkArea& cases = rt::db::area(1);
  // From the first: the next; from the middle one: the one before; then none.
  EXPECT_EQ(shown, (std::vector<std::string>{"004712 Zweite", "004713 Dritte", "000000 "}));
  for (rt::db::RecNo record = 1; record <= 3; ++record) {
    cases.goTo(record);
    EXPECT_TRUE(cases.deleted()) << record;
  }
  cases.goTo(1);
  EXPECT_EQ(rt::trim(cases.get("VORNAME").text()), "");
}

}  // namespace
}  // namespace caseform
