/*
 * Drives the register dialog through key presses, clicks and focus changes and checks the table,
 * the named values and a log of handler calls. Each test runs the real runRegister() over a
 * fixture table, while a script supplies the steps for the windows that open. Because
 * runRegister() returns only when the dialog has closed, a step has to end by closing it. Checks
 * inside a step see the running dialog; those after run() see what it left behind.
 */
#include <QApplication>
#include <QMessageBox>

#include "dialogs/dialogs.h"
#include "dialogs/dialogs_testing.h"
#include "rt/core/codepage.h"
#include "rt/db/record_lock.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "rt/gui/gui.h"

namespace dialogs {
namespace {

using namespace rt::gui::testing;
using namespace rt::literals;
using rt::gui::alt;
using rt::gui::fKey;
using rt::gui::kEnter;
using rt::gui::kEsc;

constexpr int kArea = 6;

// An article register over a fixture table (records 1 to 4: "Sarg Eiche",
// "Blumen", "Anzeige", "Urne", indexed by their numbers), with handlers and a
// search routine registered by name that record their calls. The delete
// handler is the standard one.
class RegisterTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    openTable(
        kArea, "art", {{"ART", 'C', 6, 0}, {"BEZ", 'C', 20, 0}, {"PREIS", 'N', 8, 2}},
        {{"100", "Sarg Eiche", 1200.0}, {"200", "Blumen", 80.0}, {"300", "Anzeige", 150.0}, {"400", "Urne", 300.5}});
    area().createIndex("C:\\QIRA\\ARTNR", "art");
    area().goTop();
    // Leaves an area other than the register's selected, so a test can tell that the register
    // selects its own and gives this one back.
    rt::db::select(1);
    rt::memvars().set("cArtNr", rt::Value("200"));
    // Insert and change handlers log their name and the second element of the record they are
    // given, the BEZ text. A blank record therefore logs "TestEinfg " with nothing after the
    // space.
    for (const char* name : {"TestEinfg", "TestAend"}) {
      rt::expr::routines().add(name, [this, name](std::vector<rt::Value>& arguments) {
        log.push_back(std::string(name) + " " + rt::trim(arguments.at(0).elements().at(1).text()));
        return rt::Value(0);
      });
    }
    // Logs before asking, so a refused deletion appears in the log too. It returns 0 when the
    // deletion was confirmed and 1 when it was not.
    rt::expr::routines().add("TestEntf", [this](std::vector<rt::Value>& arguments) {
      log.push_back("TestEntf " + rt::trim(arguments.at(0).elements().at(1).text()));
      return rt::Value(confirmDelete(arguments.at(0).elements()) ? 0 : 1);
    });
    // Also checks that the second argument is the register window itself. The seek accepts part of
    // a key: "3" lands on article "300".
    rt::expr::routines().add("TestSuch", [this](std::vector<rt::Value>& arguments) {
      log.push_back("TestSuch " + arguments.at(0).text());
      EXPECT_EQ(windowOf(arguments.at(1)), QApplication::activeModalWidget());
      rt::db::current().seek(arguments.at(0), true);
      return rt::Value(0);
    });
  }

  static rt::db::WorkArea& area() { return rt::db::area(kArea); }

  static rt::gui::PanelColumn column(const char* field, const char* heading) {
    rt::gui::PanelColumn column;
    column.field = field;
    column.heading = heading;
    return column;
  }

  Register spec() {
    Register spec;
    spec.area = kArea;
    spec.title = "Eingabe/Änderung von Artikeln und Leistungen"_cp850;
    spec.colour = 2;
    spec.keyCaption = {"~Artikel-Nr.:", 400, 90};
    spec.keyX = 500;
    spec.keyVariable = "cArtNr";
    spec.keyPrefill = rt::memvars().text("cArtNr");
    spec.focusKey = alt('K');
    spec.buttons = {{"~Brief", 100, [this](RegisterDialog&) { log.push_back("Brief"); }}};
    // Both panels get the same three columns, so entry(dialog, 0) is the article number and
    // entry(dialog, 1) the name throughout the tests.
    for (auto* list : {&spec.columns, &spec.fields})
      *list = {column("art", "Art-Nr."), column("bez", "Leistung"), column("preis", "Preis")};
    spec.searchRoutine = "TestSuch";
    spec.handlers = {"TestEntf", "TestEinfg", "TestAend"};
    spec.helpFile = "f1_AL.dbf";
    return spec;
  }

  // Runs the register; the step gets its dialog.
  void run(std::function<void(RegisterDialog&)> step, std::function<void(DialogScript&)> more = {}) {
    run(spec(), std::move(step), std::move(more));
  }
  void run(const Register& register_, std::function<void(RegisterDialog&)> step,
           std::function<void(DialogScript&)> more = {}) {
    // The steps must be queued before runRegister(), which does not return while the dialog is
    // open. done() afterwards catches a step whose window never appeared.
    DialogScript script;
    script.then("registerDialog", [step](QWidget& window) { step(static_cast<RegisterDialog&>(window)); });
    if (more) more(script);
    EXPECT_TRUE(runRegister(nullptr, register_));
    EXPECT_TRUE(script.done());
  }

  static QWidget* focused() {
    // Pending events are handled first, so that a focus change still under way is counted.
    QApplication::processEvents();
    return QApplication::focusWidget();
  }
  static rt::gui::EntryField& entry(RegisterDialog& dialog, std::size_t number) {
    return *dialog.edit().entryFields().at(number);
  }
  // The record's name; the area stays where it stands.
  std::string stored(rt::db::RecNo record) {
    // Tests call this while the dialog is open, and the panels work on the same area, so its
    // position has to be put back.
    rt::db::RecNo standing = area().recNo();
    area().goTo(record);
    std::string name = rt::trim(area().get("bez").text());
    area().goTo(standing);
    return name;
  }

  std::vector<std::string> log;
};

TEST_F(RegisterTest, IsLaidOutByTheDesktopAndSharesItsPartsWhileItRuns) {
  // Scaled values lose their fraction. On 1024 x 768 the width 770 becomes 985.6, so 985, and the
  // bottom distance 30 becomes 38.4, so 38. The key field's 220 becomes 281 and its height 25
  // becomes 32, which puts its top at 640 - 281 - 32 = 327.
  const struct {
    rt::gui::Size desktop;
    QRect window, key, search;
  } cases[] = {
      {{800, 600}, {10, 570 - 500, 770, 500}, {500, 500 - 220 - 25, 80, 25}, {600, 255, 40, 25}},
      {{1024, 768}, {10, 768 - 38 - 640, 985, 640}, {640, 640 - 281 - 32, 102, 32}, {768, 327, 51, 32}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desktop.width);
    rt::gui::setDesktopSize(c.desktop);
    run([&](RegisterDialog& dialog) {
      EXPECT_EQ(dialog.geometry(), c.window);
      EXPECT_EQ(dialog.title(), "Eingabe/Änderung von Artikeln und Leistungen"_cp850);
      EXPECT_EQ(dialog.windowType(), Qt::Window) << "not in the task list";
      EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
      EXPECT_EQ(dialog.keyField().geometry(), c.key);
      EXPECT_EQ(dialog.searchButton().geometry(), c.search);
      EXPECT_EQ(dialog.browse().geometry().height(), c.window.height() * 45 / 100);
      EXPECT_EQ(dialog.edit().geometry().bottom(), c.window.height() - 1);
      EXPECT_EQ(dialog.keyField().editBuffer(), "200");
      EXPECT_EQ(focused(), &dialog.keyField());
      EXPECT_EQ(rt::db::selected(), kArea);
      EXPECT_EQ(namedWindow("oCB"), &dialog);
      EXPECT_EQ(namedWindow("oEdit"), &dialog.edit());
      EXPECT_EQ(namedWindow("appObject"), &dialog.browse());
      press(dialog, kEsc);
    });
    // With the dialog gone, area 1 is selected again, the shared names no longer exist and the
    // table stands on its first record.
    EXPECT_EQ(rt::db::selected(), 1);
    EXPECT_FALSE(rt::memvars().exists("oCB"));
    EXPECT_FALSE(rt::memvars().exists("oEdit"));
    EXPECT_EQ(area().recNo(), 1u);
  }
}

TEST_F(RegisterTest, WithoutAKeyRowTheEditPanelHasTheFocusAndButtonsStandWhereTheyAreTold) {
  Register register_ = spec();
  register_.keyRow = false;
  // Of a window 500 high, 60 percent gives the browse panel 300 and 30 percent gives the edit
  // panel 150. The button names its own y of 150 and height stays 25, so its top is at 500 - 150 -
  // 25 = 325.
  register_.browseShare = 60;
  register_.editShare = 30;
  register_.buttons = {{"~Druck", 600, [this](RegisterDialog&) { log.push_back("Druck"); }, 150, 50}};
  run(register_, [&](RegisterDialog& dialog) {
    EXPECT_EQ(find<rt::gui::EntryField>(dialog, "key"), nullptr);
    EXPECT_EQ(find<rt::gui::PushButton>(dialog, "search"), nullptr);
    EXPECT_EQ(dialog.browse().geometry().height(), 300);
    EXPECT_EQ(dialog.edit().geometry().height(), 150);
    EXPECT_EQ(dialog.button("~Druck")->geometry(), QRect(600, 500 - 150 - 25, 50, 25));
    EXPECT_EQ(focused(), &entry(dialog, 0));
    // Enter belongs to the key row: it only goes to the focused part.
    press(dialog, kEnter);
    // There is no search button to bind Alt+S to, so the search routine must not show up in the
    // log.
    press(dialog, alt('S'));
    EXPECT_TRUE(log.empty());
    press(dialog, kEsc);
  });
}

TEST_F(RegisterTest, AKeyFieldWithALinkShowsWhatTheLinkMadeOfTheTextOnceLeft) {
  Register register_ = spec();
  // Writing appends a zero, so the value read back differs from the typed text: "30" is stored as
  // "300". The field must keep "30" until the focus leaves it.
  register_.keyLink = rt::gui::DataLink{
      [] { return rt::memvars().get("cArtNr"); },
      [](const rt::Value& value) { rt::memvars().set("cArtNr", rt::Value(rt::trim(value.text()) + "0")); }};
  run(register_, [&](RegisterDialog& dialog) {
    retype(dialog, dialog.keyField(), "30");
    EXPECT_EQ(dialog.keyField().editBuffer(), "30");
    entry(dialog, 1).setFocus();
    EXPECT_EQ(focused(), &entry(dialog, 1));
    EXPECT_EQ(dialog.keyField().editBuffer(), "300");
    press(dialog, kEsc);
  });
}

TEST_F(RegisterTest, InsertChangeAndDeleteCallTheHandlersByName) {
  run([&](RegisterDialog& dialog) {
    press(dialog, fKey(8));
    // The fixture has four records, so the inserted one is number 5.
    EXPECT_EQ(area().recNo(), 5u);
    EXPECT_EQ(focused(), &entry(dialog, 0));
    type(dialog, "500");
    retype(dialog, entry(dialog, 1), "Kerzen");
    // F10 in an edit field stores before it closes.
    press(dialog, fKey(10));
  });
  EXPECT_EQ(stored(5), "Kerzen");
  area().goTo(5);
  EXPECT_EQ(rt::trim(area().get("art").text()), "500");
  // The insert handler saw the record while it was still blank; the change handler saw it with the
  // name typed in.
  EXPECT_EQ(log, (std::vector<std::string>{"TestEinfg ", "TestAend Kerzen"}));

  log.clear();
  // Starts away from the target, so the panel's own moves have to reach it: goTop() goes to "100"
  // and goNext() to "200", which is record 2.
  area().goTo(3);
  run(
      [&](RegisterDialog& dialog) {
        dialog.edit().goTop();
        dialog.edit().goNext();
        retype(dialog, entry(dialog, 1), "Blumenschmuck");
        press(dialog, fKey(7));
        EXPECT_EQ(stored(2), "Blumenschmuck");
        // The question is asked twice: No keeps the record, Yes lets it go.
        press(dialog, fKey(9));
        EXPECT_EQ(stored(2), "Blumenschmuck");
        EXPECT_FALSE(area().deleted());
        press(dialog, fKey(9));
        // The refresh after F9 is only posted, so the browse panel's rows are counted after the
        // events have run.
        QApplication::processEvents();
        // The four of the fixture and Kerzen, less Blumenschmuck.
        EXPECT_EQ(dialog.browse().model()->rowCount(), 4);
        // With "200" deleted, the edit panel shows the next record in index order, "300".
        EXPECT_EQ(entry(dialog, 1).editBuffer(), "Anzeige");
        press(dialog, kEsc);
      },
      [](DialogScript& script) {
        // One step for each press of F9, used in this order: the first box is refused, the second
        // confirmed.
        for (const char* answer : {"no", "yes"}) {
          script.then("messageBox", [answer](QWidget& window) {
            auto& box = static_cast<QMessageBox&>(window);
            EXPECT_EQ(box.text().toStdString(), "Soll der Datensatz gelöscht werden?");
            EXPECT_EQ(box.windowTitle().toStdString(), "Datensatz löschen");
            click(*find(box, answer));
          });
        }
      });
  // The delete handler was called both times, and the change handler only for the F7 save.
  EXPECT_EQ(log,
            (std::vector<std::string>{"TestAend Blumenschmuck", "TestEntf Blumenschmuck", "TestEntf Blumenschmuck"}));
  area().goTo(2);
  EXPECT_TRUE(area().deleted());
}

TEST_F(RegisterTest, ABlankRecordGoesWithoutAQuestion) {
  // No message box step is queued: the fresh record has nothing typed in it, and the standard
  // delete handler is expected to let it go unasked. Four rows remain because record 5 is deleted
  // again.
  run([&](RegisterDialog& dialog) {
    press(dialog, fKey(8));
    press(dialog, fKey(9));
    QApplication::processEvents();
    EXPECT_EQ(dialog.browse().model()->rowCount(), 4);
    press(dialog, kEsc);
  });
  area().goTo(5);
  EXPECT_TRUE(area().deleted());
  EXPECT_EQ(log, (std::vector<std::string>{"TestEinfg ", "TestEntf "}));
}

// F10 stores what is typed from wherever the focus is; Esc and the close box
// ask, and store it only after "Ja".
TEST_F(RegisterTest, LeavingStoresOrAsksAboutWhatIsTyped) {
  // A null answer means that no question is expected, so no box step is queued for that case. The
  // two F10 cases differ only in whether the key field or an edit field has the focus.
  const struct {
    const char* name;
    std::function<void(RegisterDialog&)> close;
    const char* answer;
    bool stores;
  } cases[] = {
      {"Esc, Nein", [](RegisterDialog& dialog) { press(dialog, kEsc); }, "no", false},
      {"Esc, Ja", [](RegisterDialog& dialog) { press(dialog, kEsc); }, "yes", true},
      {"close box, Nein", [](RegisterDialog& dialog) { dialog.close(); }, "no", false},
      {"close box, Ja", [](RegisterDialog& dialog) { dialog.close(); }, "yes", true},
      {"F10 in the key field",
       [](RegisterDialog& dialog) {
         dialog.keyField().setFocus();
         press(dialog, fKey(10));
       },
       nullptr, true},
      {"F10 in an edit field", [](RegisterDialog& dialog) { press(dialog, fKey(10)); }, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The register opens on the record its area stands on, so the edit fields begin with "Sarg
    // Eiche".
    area().goTo(1);
    run(
        [&](RegisterDialog& dialog) {
          retype(dialog, entry(dialog, 1), "Sarg Kiefer");
          c.close(dialog);
        },
        [&c](DialogScript& script) {
          if (c.answer != nullptr)
            script.then("messageBox", [&c](QWidget& box) { click(*find<QWidget>(box, c.answer)); });
        });
    EXPECT_EQ(stored(1), c.stores ? "Sarg Kiefer" : "Sarg Eiche");
    // The next case starts from the name as it was.
    area().goTo(1);
    // The lock covers the write that restores the name, and the guard gives it back at the end of
    // each pass, before the next register wants the record.
    rt::db::RecordLock lock(area());
    area().put("bez", rt::Value("Sarg Eiche"));
    area().commit();
  }
}

TEST_F(RegisterTest, KeysMoveSearchEditAndAct) {
  run([&](RegisterDialog& dialog) {
    const auto shown = [&] { return entry(dialog, 1).editBuffer(); };
    // The order matters, since each move starts where the last one ended: last record "Urne", the
    // one before it "Anzeige", first "Sarg Eiche", the one after it "Blumen".
    const struct {
      int key;
      const char* name;
    } moves[] = {{fKey(5), "Urne"}, {fKey(3), "Anzeige"}, {fKey(2), "Sarg Eiche"}, {fKey(4), "Blumen"}};
    for (const auto& move : moves) {
      press(dialog, move.key);
      EXPECT_EQ(shown(), move.name);
    }
    // F7 outside the edit fields starts editing.
    press(dialog, fKey(7));
    EXPECT_EQ(focused(), &entry(dialog, 0));
    press(dialog, alt('K'));
    EXPECT_EQ(focused(), &dialog.keyField());
    // The trailing space shows the two ways the key travels: the routine receives "3", while the
    // key variable keeps "3 ". The search button then returns the focus to the key field.
    retype(dialog, dialog.keyField(), "3 ");
    press(dialog, alt('S'));
    QApplication::processEvents();
    EXPECT_EQ(shown(), "Anzeige");
    EXPECT_EQ(focused(), &dialog.keyField());
    EXPECT_EQ(rt::memvars().text("cArtNr"), "3 ");
    // Enter presses the button that has the focus, which logs "Brief" between the two searches.
    dialog.button("~Brief")->setFocus();
    press(dialog, kEnter);
    QApplication::processEvents();
    dialog.keyField().setFocus();
    retype(dialog, dialog.keyField(), "4");
    // F6 starts the same search without the button, and the key variable must hold "4" once the
    // register has closed.
    press(dialog, {fKey(6), kEsc});
  });
  EXPECT_EQ(log, (std::vector<std::string>{"TestSuch 3", "Brief", "TestSuch 4"}));
  EXPECT_EQ(rt::memvars().text("cArtNr"), "4");
}

// An edit left for the key field is not lost to the following Esc.
TEST_F(RegisterTest, F7SavesWhatWasTypedWhereverTheFocusIs) {
  // Stands on a record other than the first, so the edit also shows that the register opens where
  // the area stands.
  area().goTo(4);
  run([&](RegisterDialog& dialog) {
    retype(dialog, entry(dialog, 1), "Urne Zink");
    press(dialog, alt('K'));
    // The test only means something if the focus has really left the edit fields, because F7 takes
    // another path inside them; hence the assertion that stops here.
    ASSERT_EQ(focused(), &dialog.keyField());
    press(dialog, fKey(7));
    EXPECT_EQ(stored(4), "Urne Zink");
    // Having saved, F7 goes on to the first edit field. No question box is queued for the Esc that
    // follows, as nothing unsaved is left.
    EXPECT_EQ(focused(), &entry(dialog, 0));
    press(dialog, kEsc);
  });
  EXPECT_EQ(stored(4), "Urne Zink");
}

TEST_F(RegisterTest, F1ShowsTheHelpText) {
  run(
      [&](RegisterDialog& dialog) {
        // The help window opens over the register and is closed by the script's second step; the
        // next Esc is for the register itself.
        press(dialog, fKey(1));
        press(dialog, kEsc);
      },
      [](DialogScript& script) {
        script.then("modalDialog", [](QWidget& window) {
          EXPECT_EQ(window.width(), 680);
          // Searching backwards from position 0 can match only at the very start, so this checks
          // how the title begins, whatever follows.
          EXPECT_EQ(static_cast<rt::gui::Dialog&>(window).title().rfind("Bedienungshinweise", 0), 0u);
          press(window, kEsc);
        });
      });
}

TEST_F(RegisterTest, TheSaveButtonStores) {
  area().goTo(4);
  run([&](RegisterDialog& dialog) {
    retype(dialog, entry(dialog, 1), "Urne Messing");
    // The record is checked while the register is still open, so the click alone must have stored
    // it. The single log entry shows that Esc did not store a second time.
    click(dialog.edit().saveButton());
    EXPECT_EQ(stored(4), "Urne Messing");
    press(dialog, kEsc);
  });
  EXPECT_EQ(log, (std::vector<std::string>{"TestAend Urne Messing"}));
}

}  // namespace
}  // namespace dialogs
