/*
 * Checks the helper functions of the dialogs against open tables, windows and a second station
 * that holds or deletes a record. Most cases open a table as the current work area, place it on a
 * record and call the helper, which works on that record. A helper that opens a window does not
 * return until it is answered, so the script with the answers is set up before the call. Tables,
 * memory variables and the selected area are shared state, which is why loops close the tables or
 * set the variables anew on each pass.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/dialogs.h"
#include "dialogs/dialogs_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/db_testing.h"
#include "rt/db/workareas.h"
#include "rt/gui/keys.h"
#include "rt/gui/label.h"
#include "rt/gui/text.h"
#include "tables/opener.h"
#include "tables/tables_testing.h"

namespace dialogs {
namespace {

using namespace rt::gui::testing;
using testing::DialogTest;

class HelperTest : public DialogTest {};

TEST_F(HelperTest, DialogFontFollowsTheDesktopWidthStrictly) {
  struct Case {
    int width;
    const char* font;
    // The limits belong to the smaller font: up to 750 gives 7 points, 751 to 1000 gives 8, and
    // 1001 upwards gives 10.
    int points;
  } cases[] = {{750, "7.Arial", 7}, {751, "8.Arial", 8}, {1000, "8.Arial", 8}, {1001, "10.Arial", 10}};
  // The dialog stores its font name in this variable only if it has been declared; the next test
  // shows that it does not create it.
  rt::memvars().declare("cFont", rt::Value(""));
  for (const Case& c : cases) {
    rt::gui::setDesktopSize({c.width, c.width * 3 / 4});
    // A font the caller gave is overridden, since the dialog's comes after it.
    AKDialog dialog(nullptr, {10, 10}, {200, 100}, {{rt::gui::PresParam::Font, std::string("14.Courier New")}});
    EXPECT_EQ(dialogFontName(c.width), c.font);
    EXPECT_EQ(dialog.fontName(), c.font);
    EXPECT_EQ(dialog.font().pointSize(), c.points) << c.width;
    EXPECT_EQ(rt::memvars().text("cFont"), c.font) << c.width;
  }
}

TEST_F(HelperTest, DialogFontServesTheDialogAloneWithoutACaseForm) {
  AKDialog dialog(nullptr, {10, 10}, {200, 100});
  EXPECT_EQ(dialog.font().pointSize(), 8);
  EXPECT_FALSE(rt::memvars().exists("cFont"));
}

TEST_F(HelperTest, SatzspTakesAFreeRecordAtOnce) {
  openTable(5, "VERS", {{"NAME", 'C', 10}}, {{rt::Value("a")}, {rt::Value("b")}});
  rt::db::current().goTo(2);
  DialogScript script;  // no window may open
  EXPECT_TRUE(Satzsp());
  EXPECT_TRUE(rt::db::current().isLocked(2));
}

// Another workstation on a table of the data directory, PC2 at its
// insurance lines: it holds record `record`, or deletes it as that station's
// editor does, until it is reset.
void other(std::optional<tables::testing::OtherStation>& station, std::string table, rt::db::RecNo record,
           bool deletes) {
  // The values are captured by copy, so the station's work does not depend on the parameters of
  // this function after it returns.
  station.emplace([=] {
    rt::db::listHeldRecords();
    rt::db::setStationName("PC2");
    // This text comes back in the locked message, in brackets after the station's name.
    rt::db::setStationActivity(rt::utf8ToCp850("1.2 Versicherungen: Ändern"));
    rt::db::WorkArea& area = rt::db::area(99);
    if (!area.use("C:\\QIRA\\" + table, {.alias = "ANDERE"}) || !area.lock(record)) return false;
    if (deletes) {
      // lock() took the record by number without moving there, while deleteRecord() works on the
      // current record. The unlock afterwards leaves a record that is deleted but free, so the
      // lock under test meets the deletion and not a held record.
      area.goTo(record);
      area.deleteRecord();
      area.unlock(record);
    }
    return true;
  });
  EXPECT_TRUE(station->holding());
}

// Whether the record is held once the lock returns.
bool heldNow() { return rt::db::current().isLocked(rt::db::current().recNo()); }
using Lock = std::function<bool()>;
// Both ways of locking get the same signature, so each test can run against both. heldNow() is
// asked within the same expression because the object lockForWriting() returns lives only until
// that expression ends.
const struct {
  const char* name;
  Lock lock;
} kLocks[] = {{"Satzsp", [] { return Satzsp() && heldNow(); }},
              {"lockForWriting", [] { return lockForWriting().has_value() && heldNow(); }}};

std::vector<std::vector<rt::Value>> numbered(int count) {
  std::vector<std::vector<rt::Value>> rows;
  // Record n gets the number 4700 + n, so record 17 carries the 4717 that the messages name.
  for (int n = 1; n <= count; ++n) rows.push_back({rt::Value(4700 + n), rt::Value("Fall")});
  return rows;
}

// The record by its table's keys, the station holding it and what it does.
void expectLockedMessage(QWidget& window) {
  EXPECT_EQ(window.windowTitle(), "A C H T U N G !");
  std::vector<std::string> lines;
  // Labels that are missing are passed over, so the comparison also fails if a fifth line turns
  // up.
  for (int line = 1; line <= 5; ++line)
    if (auto* label = window.findChild<rt::gui::Label*>(QStringLiteral("line%1").arg(line)))
      lines.push_back(label->caption());
  EXPECT_EQ(lines, (std::vector<std::string>{"Satz 17 zu Auftrag 4717 in VERS.DBF", "ist z.Zt. an der Station PC2",
                                             rt::utf8ToCp850("(1.2 Versicherungen: Ändern)"), "gesperrt!"}));
}

QString told(QWidget& box) { return static_cast<QMessageBox&>(box).text(); }

// What the lock tells the clerk when it refuses the record.
std::string refusal(const Lock& lock) {
  std::string said;
  DialogScript script;
  script.then("messageBox", [&](QWidget& box) {
    said = told(box).toStdString();
    press(box, rt::gui::kEnter);
  });
  // The refusal opens a box that blocks until the script answers it. done() then confirms that the
  // box did appear, as otherwise the returned text would just be empty.
  EXPECT_FALSE(lock());
  EXPECT_TRUE(script.done());
  return said;
}

// The message first; while the record stays held after it, the clerk chooses
// to wait on or to give the save up.
TEST_F(HelperTest, AHeldRecordIsWaitedForUntilFreeOrGivenUp) {
  for (const auto& [name, lock] : kLocks) {
    // "n" typed with its Enter in one motion gives the wait up, as a click on No does.
    for (const char* answer : {"yes", "no", "n+Enter"}) {
      const bool givenUp = std::string_view(answer) != "yes";
      SCOPED_TRACE(std::string(name) + " " + answer);
      openTable(5, "VERS", {{"AUFTRNR", 'N', 6}, {"NAME", 'C', 10}}, numbered(20));
      rt::db::current().goTo(17);
      std::optional<tables::testing::OtherStation> holder;
      other(holder, "VERS", 17, false);
      int asked = 0;
      DialogScript script(std::chrono::seconds(20));
      script.then("messageWindow", [&](QWidget& window) {
        expectLockedMessage(window);
        press(window, rt::gui::kEsc);
      });
      script.then("messageBox", [&](QWidget& box) {
        ++asked;
        EXPECT_EQ(told(box).toStdString(),
                  "Satz 17 zu Auftrag 4717 in VERS.DBF ist weiterhin an der Station PC2 (1.2 Versicherungen: "
                  "Ändern) gesperrt.\nWeiter warten?\n(Nein: nicht speichern, die Eingaben bleiben stehen)");
        if (std::string_view(answer) == "n+Enter")
          press(box, {'n', rt::gui::kEnter});
        else
          click(*find<QPushButton>(box, answer));
      });
      // The first "yes" waits on while the record is still held, so the question comes a second
      // time. Only now is the other station let go, before the answer, and the lock can succeed.
      // That makes two questions, against one when the clerk gives up.
      if (!givenUp)
        script.then("messageBox", [&](QWidget& box) {
          ++asked;
          holder.reset();
          click(*find<QPushButton>(box, "yes"));
        });
      EXPECT_EQ(lock(), !givenUp);
      EXPECT_TRUE(script.done());
      EXPECT_EQ(asked, givenUp ? 1 : 2);
      if (givenUp) {
        EXPECT_FALSE(heldNow());
      }
      // The next pass opens the same table again and must find neither a lock nor an open work
      // area from this one.
      rt::db::current().unlockAll();
      rt::db::closeAll();
    }
  }
}

// The lock reads the record anew: one deleted meanwhile is not to be written.
TEST_F(HelperTest, ARecordDeletedAtAnotherStationIsToldAndNotHeld) {
  const struct {
    const char* table;
    rt::db::Structure fields;
    const char* told;
  } tables[] = {
      {"BEST", {{"AUFTRNR", 'N', 6}, {"NAME", 'C', 10}}, "Auftrag 4717 wurde an einer anderen Station gelöscht."},
      {"ADR", {{"CODE", 'C', 6}, {"NAME", 'C', 10}}, "Datensatz 17 wurde an einer anderen Station gelöscht."},
      {"AUFTR", {{"AUFTRNR", 'N', 6}, {"NAME", 'C', 10}}, "Datensatz 17 wurde an einer anderen Station gelöscht."},
  };
  for (const auto& [name, lock] : kLocks) {
    for (const auto& t : tables) {
      SCOPED_TRACE(std::string(name) + " " + t.table);
      std::vector<std::vector<rt::Value>> rows = numbered(20);
      // CODE is a character field, so the number is turned into text, 4717 into "K4717".
      if (t.fields.front().name == "CODE")
        for (auto& row : rows) row.front() = rt::Value("K" + std::to_string(static_cast<int>(row.front().num())));
      openTable(5, t.table, t.fields, rows);
      rt::db::current().goTo(17);
      std::optional<tables::testing::OtherStation> deleter;
      other(deleter, t.table, 17, true);
      EXPECT_EQ(refusal(lock), t.told);
      // The lock taken to read the record again has been given back, and the table still stands on
      // the same record.
      EXPECT_FALSE(rt::db::current().isLocked(17));
      EXPECT_EQ(rt::db::current().recNo(), 17u);
      rt::db::closeAll();
    }
  }
}

// A new record this station appended deleted until it is numbered, as the
// text-mode create makes one, is its own to write, its lock held on or let go
// meanwhile; recalled, it is a record like any other again.
TEST_F(HelperTest, ARecordThisStationAppendedDeletedIsItsOwn) {
  for (const auto& [name, lock] : kLocks) {
    for (const bool letGo : {false, true}) {
      SCOPED_TRACE(std::string(name) + (letGo ? " lock let go" : " lock held"));
      openTable(5, "BEST", {{"AUFTRNR", 'N', 6}, {"NAME", 'C', 10}}, numbered(2));
      rt::db::WorkArea& area = rt::db::current();
      // Appends record 3 behind the two existing ones, already marked as deleted. Elsewhere that
      // mark means a refusal, but here the lock must succeed and leave the mark in place.
      tables::Satzappend(true);
      if (letGo) area.unlockAll();
      {
        DialogScript script;  // no window may open
        EXPECT_TRUE(lock());
        EXPECT_TRUE(area.deleted());
      }
      // Recalling ends the exception for the station's own record. The locks have to go as well,
      // or the other station could not lock record 3 to delete it.
      tables::Satzrecall();
      area.unlockAll();
      std::optional<tables::testing::OtherStation> deleter;
      other(deleter, "BEST", 3, true);
      EXPECT_EQ(refusal(lock), "Datensatz 3 wurde an einer anderen Station gelöscht.");
      rt::db::closeAll();
    }
  }
}

TEST_F(HelperTest, ModalFenWithoutATableNamesRecordZero) {
  DialogScript script;
  script.then("messageWindow", [](QWidget& window) {
    EXPECT_EQ(find<rt::gui::Label>(window, "line1")->caption(), "Datensatz 0 ist z.Zt. gesperrt!");
    press(window, rt::gui::fKey(10));
  });
  // No table is open in area 7, so there is no record to name and the message shrinks to one line
  // with record 0.
  rt::db::select(7);
  EXPECT_EQ(ModalFen(), "!");
}

TEST_F(HelperTest, HighlightColoursTheFieldWhileItHoldsTheFocus) {
  QWidget window;
  QLineEdit* field = new QLineEdit(&window);
  highlightOnFocus(*field);
  // The two functions are called directly because the window is not shown and the field gets no
  // real focus.
  HiliteSle(*field);
  EXPECT_EQ(field->palette().color(QPalette::Base), rt::gui::Colour::index(3).resolve());
  EXPECT_EQ(field->palette().color(QPalette::Text), rt::gui::Colour::index(0).resolve());
  DeHiliteSle(*field);
  EXPECT_EQ(field->palette().color(QPalette::Base), rt::gui::Colour::index(0).resolve());
  EXPECT_EQ(field->palette().color(QPalette::Text), rt::gui::Colour::index(1).resolve());
  EXPECT_TRUE(rt::memvars().exists("oFocSle"));
}

TEST_F(HelperTest, TypSetzenReplacesOneCharacterOfTheOptionString) {
  struct Case {
    const char* character;
    int position;
    const char* result;
  } cases[] = {{"3", 1, "3X"}, {"", 1, "X"}, {"7", 5, "1X7"}, {"42", 2, "142"}};
  rt::db::testing::makeTable(dataFile("MWSTDAT.DBF"), {{"F09", 'C', 10}}, {{rt::Value("1X")}});
  for (const Case& c : cases) {
    // The file still holds the result of the case before, but the variable starts at "1X" again
    // and the expected results build on it. A position behind the end appends without filling the
    // gap, so "7" at 5 gives "1X7", and "42" at 2 replaces the one "X" by both characters.
    rt::memvars().set("cF09", rt::Value("1X"));
    rt::db::select(4);
    EXPECT_EQ(TypSetzen(c.character, c.position), c.result);
    EXPECT_EQ(rt::memvars().text("cF09"), c.result);
    // The settings table is written without leaving the caller in another work area.
    EXPECT_EQ(rt::db::selected(), 4);
    // Reads the file through a work area of its own, to see what was stored and not just the
    // variable.
    rt::db::WorkArea settings(98);
    ASSERT_TRUE(settings.use("C:\\QIRA\\MWSTDAT"));
    EXPECT_EQ(rt::trimRight(settings.get("F09").text()), c.result);
  }
}

TEST_F(HelperTest, BsGivesTheSourceOfAGetOrSetLink) {
  // Bs returns the text of a code block and does not run it: called without an argument the block
  // reads the trimmed field, with one it assigns it.
  EXPECT_EQ(Bs("NAME"), "{|x| IIf( PCOUNT()==0, Trim(NAME),NAME:= x ) }");
}

TEST_F(HelperTest, ScreenCenterCentresInTheParent) {
  QWidget parent;
  parent.resize(400, 300);
  QWidget child(&parent);
  child.resize(100, 50);
  // (400 - 100) / 2 gives 150 and (300 - 50) / 2 gives 125. The position is returned and the child
  // is moved there too.
  EXPECT_EQ(ScreenCenter(child, true), (rt::gui::Pos{150, 125}));
  EXPECT_EQ(rt::gui::position(child), (rt::gui::Pos{150, 125}));
}

}  // namespace
}  // namespace dialogs
