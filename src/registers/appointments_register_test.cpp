/*
 * Drives the appointment register through its real dialog and checks the date typing, both
 * searches and the insert. Each test hands its key presses to run, which queues them for the
 * dialog, opens the register and afterwards checks what must hold however the dialog was left. The
 * tests then read the outcome from the appointment work area, which stays open after the register
 * closes.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "dialogs/register_dialog.h"
#include "registers/internal/appointment_key.h"
#include "registers/registers.h"
#include "registers/registers_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"
#include "rt/gui/gui_testing.h"
#include "tables/tables.h"

namespace registers {
namespace {

using namespace rt::gui;
using namespace rt::gui::testing;
using dialogs::RegisterDialog;
using rt::Date;

// Today is 20.05.2004. The appointments in key order: an undated one, 12.05.
// of adviser 1, 15.05. of advisers 1 and 2, 30.05.
class AppointmentsRegisterTest : public testing::RegistersTest {
 protected:
  AppointmentsRegisterTest() {
    const auto entry = [](Date date, const char* text, const char* adviser) {
      return tables::Record{{"DATUM", date}, {"TX", text}, {"BERATER", adviser}};
    };
    // Appended out of key order, with adviser 2 before adviser 1 on 15.05., so that the order the
    // tests see comes from the index and not from the record numbers.
    append("term",
           {entry(Date::fromYmd(2004, 5, 15), "Sarg liefern", "2"), entry(Date::fromYmd(2004, 5, 12), "Friedhof", "1"),
            entry(Date(), "ohne Datum", ""), entry(Date::fromYmd(2004, 5, 30), "Grabpflege", ""),
            entry(Date::fromYmd(2004, 5, 15), "Trauerfeier", "1")});
  }
  // `answer` names the button that answers the question leaving asks about what is typed.
  void run(const std::function<void(RegisterDialog&)>& step, const char* answer = nullptr) {
    // An area other than the register's own is selected, so that the check below shows the
    // selection is given back.
    rt::db::select(7);
    DialogScript script;
    // The steps are queued before TerminEingabe is called, because that call returns only once the
    // dialog is closed.
    script.then("registerDialog", [&](QWidget& window) { step(static_cast<RegisterDialog&>(window)); });
    if (answer != nullptr) script.then("messageBox", [answer](QWidget& box) { click(*find(box, answer)); });
    EXPECT_TRUE(TerminEingabe(nullptr));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(rt::db::selected(), 7);
    EXPECT_TRUE(term().isOpen());
    EXPECT_EQ(current(), "ohne Datum") << "the first entry";
  }
  static rt::db::WorkArea& term() { return rt::db::area(tables::kAppointmentArea); }
  static std::string current() {
    // Pending events run first, so that the position read is the one they leave behind.
    QApplication::processEvents();
    return term().eof() ? "(Ende)" : rt::trim(term().get("tx").text());
  }
};

TEST_F(AppointmentsRegisterTest, TheKeyFieldCompletesTheYearOnceLeft) {
  // A two-digit year falls in either century: 04 gives 2004, but 16 gives 1916. Text that is no
  // date empties the field.
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"10.05.", "10.05.2004"}, {"10.05.04", "10.05.2004"}, {"10.05.16", "10.05.1916"}, {"xyz", ""}};
  run([&](RegisterDialog& dialog) {
    EXPECT_EQ(dialog.keyField().editBuffer(), "20.05.2004");
    for (const auto& c : cases) {
      retype(dialog, dialog.keyField(), c.typed);
      EXPECT_EQ(dialog.keyField().editBuffer(), c.typed);
      // Moving the focus away is what writes the typed text through the link; until then the field
      // keeps it unchanged.
      dialog.edit().entryFields()[1]->setFocus();
      QApplication::processEvents();
      EXPECT_EQ(dialog.keyField().editBuffer(), c.shown) << c.typed;
    }
    press(dialog, kEsc);
  });
}

TEST_F(AppointmentsRegisterTest, SuchSeeksTheDaySoftlyAndF6Exactly) {
  const struct {
    const char* typed;
    const char* bySuch;
    const char* byF6;
  } cases[] = {
      {"15.05.2004", "Trauerfeier", "Trauerfeier"},  // adviser 1 before 2
      {"13.05.2004", "Trauerfeier", "(Ende)"},
      {"31.05.2004", "(Ende)", "(Ende)"},
      // Still short: no year yet, so no date, and the undated entries come first.
      {"12.05.", "ohne Datum", "ohne Datum"},
  };
  run([&](RegisterDialog& dialog) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.typed);
      retype(dialog, dialog.keyField(), c.typed);
      press(dialog, alt('S'));
      EXPECT_EQ(current(), c.bySuch);
      // The last entry, "Grabpflege", is expected by no case, so F6 cannot pass on the position
      // "~Such" left.
      term().goBottom();
      retype(dialog, dialog.keyField(), c.typed);
      press(dialog, fKey(6));
      EXPECT_EQ(current(), c.byF6);
    }
    press(dialog, alt('T'));
    EXPECT_EQ(QApplication::focusWidget(), &dialog.keyField());
    press(dialog, kEsc);
  });
}

TEST_F(AppointmentsRegisterTest, AnInsertedEntryHasNoAdviserAndAnAbandonedOneIsNotAdded) {
  run(
      [&](RegisterDialog& dialog) {
        press(dialog, fKey(8));
        type(dialog, "15.05.2004");
        press(dialog, kEsc);
      },
      "no");
  // Still the five entries of the fixture: the answer "no" gave up the one begun with F8.
  EXPECT_EQ(term().lastRec(), 5u);
  run([&](RegisterDialog& dialog) {
    press(dialog, fKey(8));
    type(dialog, "15.05.04");
    retype(dialog, *dialog.edit().entryFields()[1], "Blumen bestellen");
    // F10 stores and closes the register, so neither Esc nor an answer is needed here.
    press(dialog, fKey(10));
  });
  ASSERT_EQ(term().lastRec(), 6u);
  // The key sought holds the date alone. Of the three entries on that day the one with a blank
  // adviser sorts first, so the exact seek lands on the new one.
  term().seek(rt::Value(dateKey(Date::fromYmd(2004, 5, 15))), false);
  EXPECT_EQ(current(), "Blumen bestellen") << "before the day's entries with an adviser";
  EXPECT_EQ(term().get("berater").text(), "  ");
}

}  // namespace
}  // namespace registers
