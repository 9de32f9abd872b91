/*
 * Drives an EditPanel over a small article table and checks three sides after each step: the texts
 * in the entry fields, the record in the work area, and the log of handler calls. The fixture
 * registers handlers that log what they get, return `answer` and can run a `hook`, so a case
 * steers a refusal or a rewrite from outside. Message boxes and dialog loops block their caller,
 * so a DialogScript with the steps must exist before the call that opens the window. Cases with a
 * second station run it as a separate process on the same table file.
 */
#include "rt/gui/edit_panel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>
#include <functional>

#include "rt/core/codepage.h"
#include "rt/db/process_testing.h"
#include "rt/db/record_lock.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "rt/gui/browse_panel.h"
#include "rt/gui/colours.h"
#include "rt/gui/dialog.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/label.h"
#include "rt/gui/message_box.h"
#include "rt/gui/panels_testing.h"
#include "rt/gui/presentation.h"
#include "rt/gui/push_button.h"
#include "rt/gui/text.h"

namespace rt::gui {
namespace {

using namespace rt::literals;
using testing::DialogScript;
using testing::find;

// Handlers registered under the names the panel is given; each records its
// call with the values it got and what the record held at that moment.
class EditPanelTest : public testing::PanelTest {
 protected:
  // The handlers are registered afresh for each test because they capture the fixture: `log`,
  // `answer` and `hook` must be those of the running test.
  void SetUp() override {
    PanelTest::SetUp();
    for (const char* name : {"TestEntf", "TestEinfg", "TestAend"}) {
      expr::routines().add(name, [this, name](std::vector<Value>& arguments) -> Value {
        const Array& values = arguments.at(0).elements();
        std::string entry = std::string(name) + "(";
        // Each value is followed by a bar, so empty values stay countable: an untouched new record
        // gives "||0.00||", that is empty article number, empty name, price 0.00, empty date.
        for (const Value& value : values) entry += displayText(value) + "|";
        // The name is read from the work area, not from the values. The log thereby shows whether
        // the handler ran before or after the record was moved, added or written.
        entry += ") record " + trimRight(area().get("bez").text());
        log.push_back(entry);
        // Runs after the log entry is made, so the log holds the values as the panel passed them,
        // even when the hook changes them.
        if (hook) hook(arguments.at(0).elements());
        // 0 lets the action go ahead; the tests use other numbers as a refusal.
        return Value(answer);
      });
    }
  }

  // With a `parent` the panel must be destroyed before it, or both the unique_ptr and Qt's parent
  // would delete it. Tests keep that order by declaring the dialog first and the panel after it.
  std::unique_ptr<EditPanel> panel(PanelHandlers handlers = {"TestEntf", "TestEinfg", "TestAend"},
                                   QWidget* parent = nullptr) {
    auto edit = std::make_unique<EditPanel>(parent != nullptr ? parent : window.get(), kArea,
                                            PanelPlace::docked(PanelPlace::Edge::Bottom, 100, 45), "8.Arial", handlers,
                                            [this] { area().seek(Value("Urne")); });
    // The order of these definitions fixes the positions used throughout the tests, in
    // entryFields() as in the handlers' values: 0 article number, 1 name, 2 price, 3 date.
    edit->fieldDef(column("art", "Art-Nr."));
    edit->fieldDef(column("bez", "Leistung"));
    edit->fieldDef(column("preis", "Preis"));
    edit->fieldDef(column("datum", "Datum"));
    edit->display();
    return edit;
  }

  // Sets the text directly, without key events or focus. Each CP850 byte becomes the character of
  // the same code, so umlauts must come in as CP850 bytes, not as UTF-8.
  static void type(EntryField& entry, std::string_view cp850) {
    entry.setText(QString::fromLatin1(cp850.data(), static_cast<int>(cp850.size())));
  }
  // Reads the record the area stands on now. A test whose panel may have moved on has to go back
  // to its record first.
  std::string stored(const char* field) { return displayText(area().get(field)); }
  // The next window is a message box: its text goes into `said`, Enter closes it.
  static std::unique_ptr<DialogScript> messageInto(QString& said) {
    // The step keeps a reference to `said`, which therefore has to outlive the script.
    auto script = std::make_unique<DialogScript>();
    script->then("messageBox", [&said](QWidget& box) {
      said = static_cast<QMessageBox&>(box).text();
      testing::press(box, kEnter);
    });
    return script;
  }
  // The panel stands on "Anzeige" again, whatever an earlier case stored in it.
  void backToAnzeige() {
    // By record number, since an earlier case may have stored another name and a seek for
    // "Anzeige" would then miss the record.
    area().goTo(3);
    {
      // The inner block ends the lock's life before the seek and before the next panel works on
      // the record.
      db::RecordLock lock(area());
      area().put("bez", Value("Anzeige"));
      area().commit();
    }
    area().seek(Value("Anzeige"));
  }

  std::vector<std::string> log;
  int answer = 0;
  // Empty unless a test sets it. It receives the panel's own array, so what it assigns there is
  // what the panel goes on with.
  std::function<void(Array&)> hook;
};

// The prompt of a narrow field is read whole beside it, not cut to "1…".
TEST_F(EditPanelTest, APromptStandsBesideItsField) {
  EditPanel edit(window.get(), kArea, PanelPlace::docked(PanelPlace::Edge::Bottom, 100, 45), "8.Arial");
  // Two characters wide, far too narrow for the prompt, so the prompt can only be read in a label
  // of its own.
  PanelColumn kind = column("art", "E/F", 2);
  kind.prompt = "1 für Eigenleistung / 2 für Fremdleistung"_cp850;
  edit.fieldDef(kind);
  edit.fieldDef(column("bez", "Leistung"));
  edit.display();
  const EntryField& entry = *edit.entryFields().at(0);
  // The hint is found through its entry's object name with "Hint" added; renaming either one
  // breaks this lookup.
  const auto* hint = edit.findChild<Label*>(entry.objectName() + "Hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->caption(), kind.prompt);
  EXPECT_GE(hint->width(), hint->fontMetrics().horizontalAdvance(toQt(kind.prompt)));
  EXPECT_GT(hint->x(), entry.geometry().right());
  EXPECT_LT(hint->geometry().right(), edit.entryFields().at(1)->x()) << "the next field follows the hint";
}

TEST_F(EditPanelTest, ShowsTheCurrentRecordAndMovesPastDeletedRecords) {
  auto edit = panel();
  // 45 % of the window's height of 500 is 225, and docked at the bottom the panel starts at 500 -
  // 225 = 275.
  EXPECT_EQ(edit->geometry(), QRect(0, 275, 770, 225));
  ASSERT_EQ(edit->entryFields().size(), 4u);
  EXPECT_EQ(edit->fieldName(*edit->entryFields()[2]), "preis");
  EXPECT_EQ(find<EntryField>(*window, "bez"), edit->entryFields()[1]);
  auto shown = [&] { return edit->entryFields()[1]->editBuffer(); };
  EXPECT_EQ(shown(), "Anzeige");
  EXPECT_EQ(edit->entryFields()[2]->editBuffer(), "150.00");
  EXPECT_EQ(edit->entryFields()[3]->editBuffer(), "24.12.2023");
  // Record 2 is "Blumen", second in name order. It is deleted behind the panel's back, so the
  // steps below must pass from "Anzeige" straight to "Sarg Eiche" and back.
  ASSERT_TRUE(area().lock(2));
  area().goTo(2);
  area().deleteRecord();
  area().goTop();
  // Run in sequence, each from where the one before ended. The repeated "Urne" and "Anzeige" are
  // the steps past either end, which must leave the panel on the last or first record and not on
  // an empty one.
  const struct {
    void (EditPanel::*move)();
    const char* name;
  } moves[] = {
      {&EditPanel::goNext, "Sarg Eiche"},     {&EditPanel::goNext, "Urne"},        {&EditPanel::goNext, "Urne"},
      {&EditPanel::goPrevious, "Sarg Eiche"}, {&EditPanel::goPrevious, "Anzeige"}, {&EditPanel::goPrevious, "Anzeige"},
      {&EditPanel::goBottom, "Urne"},         {&EditPanel::goTop, "Anzeige"},      {&EditPanel::seek, "Urne"},
  };
  for (const auto& step : moves) {
    (edit.get()->*step.move)();
    EXPECT_EQ(shown(), step.name);
    // The area is checked as well as the entry field, since a panel could show the right text
    // while the area stands elsewhere.
    EXPECT_EQ(trimRight(area().get("bez").text()), step.name);
  }
}

TEST_F(EditPanelTest, InsertChangeAndDeleteCallTheirHandlersByNameInOrder) {
  auto edit = panel();
  // Plays a handler that assigns a number to a new record. The search gives npos for an empty text
  // and for one of blanks alone, so both count as not filled in.
  hook = [](Array& values) {
    if (values[0].text().find_first_not_of(' ') == std::string::npos) values[0] = Value("999");
  };
  ASSERT_TRUE(edit->insert());
  EXPECT_EQ(stored("art"), "999");
  EXPECT_EQ(edit->entryFields()[0]->editBuffer(), "999");
  // A hidden window gives no focus, so the focus is only demanded when the window is visible.
  EXPECT_TRUE(edit->entryFields()[0]->hasFocus() || !window->isVisible());
  hook = nullptr;
  type(*edit->entryFields()[1], "Kerzen");
  type(*edit->entryFields()[2], "12.5");
  // One-digit day and month and a two-digit year are completed: 2.1.24 is stored as 02.01.2024.
  type(*edit->entryFields()[3], "2.1.24");
  ASSERT_TRUE(edit->save());
  EXPECT_EQ(stored("bez"), "Kerzen");
  EXPECT_EQ(stored("preis"), "12.50");
  EXPECT_EQ(stored("datum"), "02.01.2024");
  ASSERT_TRUE(edit->deleteRecord());
  // The record names prove the order of steps. The insert handler ran while the area was still on
  // "Anzeige", before the blank record was appended; the change handler saw that record with its
  // name still empty; the delete handler saw it filled.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "TestEinfg(||0.00||) record Anzeige",
                     "TestAend(999|Kerzen|12.50|02.01.2024|) record ",
                     "TestEntf(999|Kerzen|12.50|02.01.2024|) record Kerzen",
                 }));
  // The deleted record is passed over: the panel stands on the next one.
  EXPECT_EQ(edit->entryFields()[1]->editBuffer(), "Sarg Eiche");
}

TEST_F(EditPanelTest, ARegisterAddsTheNewRecordOnlyWhenItIsStored) {
  auto edit = panel();
  edit->addOnStore();
  // The number of the last record is the measure here: it grows with every append, even when the
  // added record is deleted afterwards.
  const rt::db::RecNo count = area().lastRec();
  // Each way of leaving the offered fields adds nothing; the panel's own move
  // asks first what to do with what was typed.
  const std::function<void()> abandon[] = {
      [&] { edit->cancel(); },
      [&] {
        // goNext() opens the question itself and returns only once it is answered, so the script
        // is set up first.
        DialogScript script;
        script.then("messageBox", [](QWidget& box) { find<QAbstractButton>(box, "no")->click(); });
        edit->goNext();
        EXPECT_TRUE(script.done());
      },
      [&] { EXPECT_FALSE(edit->deleteRecord()); },
      [&] {
        // Moves the area without telling the panel, which notices only when the event loop gets a
        // turn; without that turn the typed text would still be shown.
        area().goTop();
        QCoreApplication::processEvents();
      },
  };
  for (const auto& leave : abandon) {
    ASSERT_TRUE(edit->insert());
    EXPECT_TRUE(edit->inserting());
    EXPECT_EQ(edit->entryFields()[1]->editBuffer(), "");
    type(*edit->entryFields()[1], "verworfen");
    leave();
    EXPECT_FALSE(edit->inserting());
    EXPECT_NE(edit->entryFields()[1]->editBuffer(), "verworfen");
  }
  EXPECT_EQ(area().lastRec(), count);
  // With addOnStore() the insert handler is not called by insert() but by the save, so four
  // abandoned inserts leave no trace in the log.
  EXPECT_TRUE(log.empty());

  // The insert handler gets the typed values and may keep the record back.
  ASSERT_TRUE(edit->insert());
  type(*edit->entryFields()[0], "777");
  type(*edit->entryFields()[1], "Kerzen");
  // The handler now keeps the record back: the save fails, nothing is appended, and the typed text
  // remains so that the same input can be saved again below.
  answer = 1;
  EXPECT_FALSE(edit->save());
  EXPECT_EQ(area().lastRec(), count);
  EXPECT_EQ(edit->entryFields()[1]->editBuffer(), "Kerzen");
  answer = 0;
  // A value the insert handler changes in the array goes into the new record: nothing was typed as
  // price, the handler sets 9.5, and 9.50 is stored and shown.
  hook = [](Array& values) { values[2] = Value::number(9.5, 8, 2); };
  EXPECT_TRUE(edit->save());
  EXPECT_FALSE(edit->inserting());
  EXPECT_EQ(area().lastRec(), count + 1);
  EXPECT_EQ(area().recNo(), count + 1);
  EXPECT_EQ(stored("bez"), "Kerzen");
  EXPECT_EQ(stored("preis"), "9.50");
  EXPECT_EQ(edit->entryFields()[2]->editBuffer(), "9.50");
  // Two equal lines, one for the refused save and one for the accepted one. Both name "Anzeige",
  // because the handler is asked before anything is appended.
  EXPECT_EQ(log, (std::vector<std::string>{"TestEinfg(777|Kerzen|0.00||) record Anzeige",
                                           "TestEinfg(777|Kerzen|0.00||) record Anzeige"}));

  // A register whose insert handler does nothing has the change handler complete the added record.
  log.clear();
  hook = nullptr;
  edit->addOnStore(true);
  ASSERT_TRUE(edit->insert());
  type(*edit->entryFields()[1], "Kranz");
  EXPECT_TRUE(edit->save());
  // The two handlers run on either side of the append: the first still sees the record added
  // before, "Kerzen", the second already stands on the new "Kranz".
  EXPECT_EQ(log, (std::vector<std::string>{"TestEinfg(|Kranz|0.00||) record Kerzen",
                                           "TestAend(|Kranz|0.00||) record Kranz"}));
}

TEST_F(EditPanelTest, ARefusedDeleteKeepsTheRecord) {
  auto edit = panel();
  // Not just 1 refuses; any answer tried here other than 0 keeps the record and the area's
  // position.
  for (int refusal : {1, 2}) {
    answer = refusal;
    EXPECT_FALSE(edit->deleteRecord());
    EXPECT_FALSE(area().deleted());
    EXPECT_EQ(area().recNo(), 3u);
  }
  answer = 0;
  EXPECT_TRUE(edit->deleteRecord());
  // After a delete the panel has moved on, so the mark can only be read after returning to the
  // record by number.
  area().goTo(3);
  EXPECT_TRUE(area().deleted());
  // Without a delete handler the record goes at once.
  area().goTo(2);
  auto plain = panel({});
  EXPECT_TRUE(plain->deleteRecord());
  area().goTo(2);
  EXPECT_TRUE(area().deleted());
}

TEST_F(EditPanelTest, TheChangeHandlerSeesTheOldRecordAndKeepsWhatItWrites) {
  auto edit = panel();
  // The hook uses both ways a handler has to influence the result: it writes the name into the
  // record itself and changes the price only in the array.
  hook = [this](Array& values) {
    // A failed ASSERT leaves only this lambda, not the test; the panel would go on with its save.
    ASSERT_TRUE(area().lock(area().recNo()));
    area().put("bez", Value("vom Handler"));
    values[2] = Value::number(99, 8, 2);
  };
  type(*edit->entryFields()[1], "getippt");
  type(*edit->entryFields()[2], "1.5");
  type(*edit->entryFields()[3], "");
  ASSERT_TRUE(edit->save());
  // The price reads 1.50 although 99.00 is stored, as the log entry is made before the hook
  // changes the array.
  EXPECT_EQ(log, (std::vector<std::string>{"TestAend(300|getippt|1.50||) record Anzeige"}));
  // Three sources meet in one record: the name the handler wrote wins over the typed one, the
  // price comes from the array the handler changed, and the emptied date, which the handler left
  // alone, is stored by the panel.
  EXPECT_EQ(stored("bez"), "vom Handler");
  EXPECT_EQ(stored("preis"), "99.00");
  EXPECT_EQ(stored("datum"), "");
  EXPECT_EQ(edit->entryFields()[1]->editBuffer(), "vom Handler");
}

TEST_F(EditPanelTest, AChangeHandlerThatStoresAloneKeepsTheTypedValuesOfALineItDidNotTake) {
  auto edit = panel();
  edit->storeByChangeHandler("nicht genommen");
  // While false, the handler returns 0 but writes nothing, which in this mode counts as a line not
  // taken.
  bool take = false;
  hook = [&](Array& values) {
    if (!take) return;
    ASSERT_TRUE(area().lock(area().recNo()));
    area().put("bez", Value("vom Handler"));
    values[1] = Value("vom Handler");
  };
  type(*edit->entryFields()[1], "getippt");
  type(*edit->entryFields()[2], "7,25");
  std::vector<std::string> told;
  DialogScript script;
  script.then("messageBox", [&](QWidget& box) {
    told.push_back(static_cast<QMessageBox&>(box).text().toStdString());
    testing::press(box, kEnter);
  });
  EXPECT_FALSE(edit->save());
  EXPECT_EQ(told, std::vector<std::string>{"nicht genommen"});
  EXPECT_EQ(stored("bez"), "Anzeige");
  EXPECT_EQ(stored("preis"), "150.00");
  EXPECT_EQ(edit->entryFields()[1]->editBuffer(), "getippt");
  // Still with the comma as typed: a failed save does not replace the input with the number read
  // from it.
  EXPECT_EQ(edit->entryFields()[2]->editBuffer(), "7,25");

  take = true;
  EXPECT_TRUE(edit->save());
  // The typed price is not the panel's to store.
  EXPECT_EQ(stored("bez"), "vom Handler");
  EXPECT_EQ(stored("preis"), "150.00");
  // After a successful save the fields show the record again, so the typed 7,25, which the handler
  // did not store, gives way to 150.00.
  EXPECT_EQ(edit->entryFields()[2]->editBuffer(), "150.00");
  EXPECT_EQ(log.back(), "TestAend(300|getippt|7.25|24.12.2023|) record Anzeige");
  // Nothing typed, nothing to store: the handler is not asked.
  EXPECT_TRUE(edit->save());
  // Two calls for three saves: the refused one and the taken one.
  EXPECT_EQ(log.size(), 2u);
}

// Another workstation stores the record the panel shows, as a second process;
// with `typedFirst` while the clerk is typing, and the panel reads it afresh.
TEST_F(EditPanelTest, WhatAnotherStationStoredSinceTheRecordWasShownStaysUnlessTypedOverHere) {
  // `answer` is the object name of the button to click, `bez` the name expected in the record
  // afterwards.
  const struct {
    const char* answer;
    const char* bez;
    bool typedFirst;
  } cases[] = {{"yes", "Anzeige klein", false}, {"no", "Anzeige groß", false}, {"yes", "Anzeige klein", true}};
  for (const auto& c : cases) {
    auto edit = panel();
    const db::RecNo shown = area().recNo();
    // Only name and date are typed. The other station writes price and name, so the name alone is
    // in conflict; price and date each have one source and must both survive.
    const auto typeHere = [&] {
      type(*edit->entryFields()[1], "Anzeige klein");
      type(*edit->entryFields()[3], "01.02.2024");
    };
    if (c.typedFirst) typeHere();
    // The function's result becomes the exit code, which is how a failure in the child reaches
    // this test: 1 when the table did not open, 2 when the record was locked.
    const pid_t other = db::testing::spawn([&] {
      db::WorkArea& art = db::area(50);
      if (!art.use(name("art.dbf"), {.alias = "ANDERE", .indexes = {name("artbez.ntx")}})) return 1;
      art.goTo(shown);
      if (!art.lock()) return 2;
      art.put("preis", Value(175));
      art.put("bez", Value("Anzeige groß"_cp850));
      art.commit();
      return 0;
    });
    ASSERT_EQ(db::testing::exitCode(other), 0);
    if (c.typedFirst) {
      // Going to the same record again makes the area read it afresh. At the next turn of the loop
      // the panel takes over the new price but leaves the two typed fields alone.
      area().goTo(shown);
      QCoreApplication::processEvents();
      EXPECT_EQ(edit->entryFields()[1]->editBuffer(), "Anzeige klein");
      EXPECT_EQ(edit->entryFields()[2]->editBuffer(), "175.00");
      EXPECT_EQ(edit->entryFields()[3]->editBuffer(), "01.02.2024");
    } else {
      typeHere();
    }
    std::string asked;
    DialogScript script;
    script.then("messageBox", [&](QWidget& box) {
      asked = static_cast<QMessageBox&>(box).text().toStdString();
      testing::click(*find(box, c.answer));
    });
    ASSERT_TRUE(edit->save()) << c.answer;
    // The question names one field. The price changed there and the date typed here are settled
    // without asking.
    EXPECT_EQ(asked, "Datensatz " + std::to_string(shown) +
                         " wurde inzwischen an anderer Station geändert: Leistung\n"
                         "hier eingegeben: \"Anzeige klein\"\nan anderer Station: \"Anzeige groß\"\n"
                         "Soll der hier eingegebene Wert gelten?")
        << c.answer;
    // The area returns CP850 while the expected name is written in UTF-8, so it is converted
    // before the comparison.
    EXPECT_EQ(stored("bez"), utf8ToCp850(c.bez)) << c.answer;
    EXPECT_EQ(stored("preis"), "175.00") << c.answer;
    EXPECT_EQ(stored("datum"), "01.02.2024") << c.answer;
    // The cases share one table, so name and price are set back for the next one.
    ASSERT_TRUE(area().lock());
    area().put("bez", Value("Anzeige"));
    area().put("preis", Value(150));
    area().unlockAll();
  }
}

// Another workstation deletes the record the panel shows: the save is refused
// with a message, nothing is written into it, and what was typed stays.
TEST_F(EditPanelTest, ARecordDeletedAtAnotherStationIsNotWrittenAndTheTypedValueStays) {
  // No hint reaches the panel before the save; that the record is gone must be found out by the
  // save itself.
  auto edit = panel();
  const db::RecNo shown = area().recNo();
  type(*edit->entryFields()[1], "Anzeige klein");
  const pid_t other = db::testing::spawn([&] {
    db::WorkArea& art = db::area(50);
    if (!art.use(name("art.dbf"), {.alias = "ANDERE", .indexes = {name("artbez.ntx")}})) return 1;
    art.goTo(shown);
    if (!art.lock()) return 2;
    art.deleteRecord();
    art.commit();
    return 0;
  });
  ASSERT_EQ(db::testing::exitCode(other), 0);
  QString said;
  const std::unique_ptr<DialogScript> script = messageInto(said);
  EXPECT_FALSE(edit->save());
  EXPECT_EQ(said.toStdString(), "Datensatz " + std::to_string(shown) + " wurde an einer anderen Station gelöscht.");
  EXPECT_TRUE(area().deleted());
  EXPECT_NE(stored("bez"), "Anzeige klein");
  EXPECT_EQ(edit->entryFields()[1]->editBuffer(), "Anzeige klein");
}

TEST_F(EditPanelTest, OfferedButtonsAddAndDeleteRecordsThroughTheHandlers) {
  auto edit = panel();
  EXPECT_EQ(find<PushButton>(*edit, "insert"), nullptr);
  edit->offerInsertAndDelete();
  auto* insert = find<PushButton>(*edit, "insert");
  auto* remove = find<PushButton>(*edit, "delete");
  ASSERT_NE(insert, nullptr);
  ASSERT_NE(remove, nullptr);
  EXPECT_EQ(remove->text().toStdString(), "Löschen");
  EXPECT_GE(remove->geometry().top(), edit->saveButton().geometry().bottom());
  testing::click(*remove);
  // Back to the deleted record. It is also where the insert below starts from, which is why the
  // log names "Anzeige" twice.
  area().goTo(3);
  EXPECT_TRUE(area().deleted());
  testing::click(*insert);
  // The table starts with four records, so the appended one is number 5.
  EXPECT_EQ(area().recNo(), 5u);
  EXPECT_EQ(log, (std::vector<std::string>{"TestEntf(300|Anzeige|150.00|24.12.2023|) record Anzeige",
                                           "TestEinfg(||0.00||) record Anzeige"}));
  auto* search = find<PushButton>(*edit, "search");
  ASSERT_NE(search, nullptr);
  testing::click(*search);
  EXPECT_EQ(trimRight(area().get("bez").text()), "Urne");
  EXPECT_EQ(trimRight(edit->entryFields()[1]->editBuffer()), "Urne");
}

TEST_F(EditPanelTest, WithoutASearchActionNoSearchButtonIsOffered) {
  auto edit = std::make_unique<EditPanel>(window.get(), kArea, PanelPlace::docked(PanelPlace::Edge::Bottom, 100, 45));
  edit->offerInsertAndDelete();
  // Shows that the row of buttons was offered at all, so the missing search button below is not
  // just an empty panel.
  EXPECT_NE(find<PushButton>(*edit, "delete"), nullptr);
  EXPECT_EQ(find<PushButton>(*edit, "search"), nullptr);
}

TEST_F(EditPanelTest, BadInputIsRefusedAndWhatWasTypedStays) {
  auto edit = panel();
  // The price is 8 wide with 2 decimals, which with the point leaves 8 - 2 - 1 = 5 places before
  // it; 1234567.00 needs 7.
  const struct {
    int entry;
    const char* typed;
    const char* said;
  } cases[] = {{3, "31.02.2024", "Ungültiges Datum im Feld"},
               {2, "1234567.00", "Preis: \"1234567.00\" hat mehr als 5 Vorkommastellen."},
               {2, "12a", "Preis: \"12a\" ist keine Zahl."},
               {2, "12,555", "Preis: \"12,555\" hat mehr als 2 Nachkommastellen."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    edit->cancel();
    // A good value beside the bad one: the save must store all or nothing, so this name may not
    // reach the record either.
    type(*edit->entryFields()[1], "geändert"_cp850);
    type(*edit->entryFields()[static_cast<std::size_t>(c.entry)], c.typed);
    DialogScript script;
    script.then("messageBox", [&](QWidget& box) {
      const QString text = static_cast<QMessageBox&>(box).text();
      EXPECT_TRUE(text.contains(QString::fromLatin1(c.typed)));
      EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.said))) << text.toStdString();
      testing::press(box, kEnter);
    });
    EXPECT_FALSE(edit->save());
    // The values are converted before the change handler is called, so bad input never gets to it.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(stored("bez"), "Anzeige");
    EXPECT_EQ(edit->entryFields()[static_cast<std::size_t>(c.entry)]->editBuffer(), c.typed);
  }
}

// What a number or date field took shows once the field is left, so that
// "1.234" is seen to be 1234.00 before it is stored; a box over the window
// does not leave it.
TEST_F(EditPanelTest, ANumberOrDateLeftShowsAsItWasRead) {
  auto edit = panel({});
  EntryField& price = *edit->entryFields()[2];
  // Focus moves only in the active window.
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // A point followed by three digits groups thousands, so 1.234 becomes 1234.00, while in 12.50 it
  // is the decimal point. An emptied number reads as 0.00, an emptied date stays empty. What
  // cannot be read, such as 12,555 with three decimals or the 31st of February, is left as typed
  // for the user to correct.
  const struct {
    std::size_t entry;
    const char* typed;
    const char* shown;
  } cases[] = {{2, "1.234", "1234.00"},
               {2, "1.234,5", "1234.50"},
               {2, "12.50", "12.50"},
               {2, "-20,00", "-20.00"},
               {2, "", "0.00"},
               {2, "12,555", "12,555"},
               {2, "1.2.3", "1.2.3"},
               {2, "abc", "abc"},
               {3, "01021950", "01.02.1950"},
               {3, "1.2.1950", "01.02.1950"},
               {3, "", ""},
               {3, "31021950", "31021950"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EntryField& entry = *edit->entryFields()[c.entry];
    entry.setFocus();
    type(entry, c.typed);
    // Moving the focus to the name field is what leaves the entry and triggers the rewriting.
    edit->entryFields()[1]->setFocus();
    EXPECT_EQ(entry.editBuffer(), c.shown);
  }
  price.setFocus();
  type(price, "1.234");
  QString said;
  const auto script = messageInto(said);
  alert(window.get(), "Hinweis");
  EXPECT_EQ(said, "Hinweis");
  // The window becomes active again only some time after the box has closed; until then the focus
  // check below would be premature.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_TRUE(price.hasFocus());
  EXPECT_EQ(price.editBuffer(), "1.234");
  edit->cancel();
  // Saved without leaving the field first: the save reads the text by the same rule and stores
  // 1234.00.
  type(price, "1.234");
  EXPECT_TRUE(edit->save());
  EXPECT_EQ(stored("preis"), "1234.00");
}

TEST_F(EditPanelTest, WhatIsTypedWithNoRecordShownIsRefusedWithAMessage) {
  auto edit = panel();
  area().goBottom();
  // One step past the last record, so the area stands on no record; cancel() then makes the panel
  // show that state.
  area().skip();
  edit->cancel();
  type(*edit->entryFields()[1], "neu");
  QString said;
  const std::unique_ptr<DialogScript> script = messageInto(said);
  EXPECT_FALSE(edit->save());
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(said.contains("kein Datensatz")) << said.toStdString();
  EXPECT_EQ(edit->entryFields()[1]->editBuffer(), "neu");
}

// The panel's own button stores wherever the panel stands: in a running
// dialog whose loop has no word for it, clicked or pressed by Space, once
// (the loop hears of the press), and outside any dialog.
TEST_F(EditPanelTest, TheSaveButtonStoresInARunningDialogAndOutsideOne) {
  const struct {
    const char* name;
    std::function<void(PushButton&)> press;
  } ways[] = {{"clicked", [](PushButton& button) { testing::click(button); }}, {"Space", [](PushButton& button) {
                                                                                  button.setFocus();
                                                                                  testing::press(*button.window(),
                                                                                                 kSpace);
                                                                                }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // The case before has renamed record 3.
    backToAnzeige();
    log.clear();
    Dialog dialog(nullptr, {10, 30}, {770, 500});
    auto edit = panel({"TestEntf", "TestEinfg", "TestAend"}, &dialog);
    int reported = 0;
    // Counts what the loop hears of the button and does nothing else, so the storing seen below
    // can only come from the panel.
    dialog.setEventHandler([&](const Event& event) {
      if (event.code == Event::kActivation && event.target == &edit->saveButton()) ++reported;
    });
    type(*edit->entryFields()[1], "im Dialog");
    DialogScript script;
    // Runs while dialog.run() below is in its loop; outside a loop the press would not be reported
    // as an event.
    script.then("", [&](QWidget&) {
      way.press(edit->saveButton());
      // Ended without the question a close asks about what was typed.
      dialog.endLoop();
    });
    dialog.run();
    EXPECT_TRUE(script.done());
    // One press gives one report and one handler call. Were the panel to store on both, the second
    // call would show in the log.
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(log.size(), 1u) << "the change handler runs once";
    EXPECT_EQ(stored("bez"), "im Dialog");
    EXPECT_FALSE(edit->edited());
  }
  auto edit = panel({});
  type(*edit->entryFields()[1], "ohne Dialog");
  // No loop is running here, so the record must be written by the time click() returns.
  edit->saveButton().click();
  EXPECT_EQ(stored("bez"), "ohne Dialog");
}

// A button of the window acts only once what was typed into the edit panel
// is stored; a value that is refused keeps the button from acting and stays.
TEST_F(EditPanelTest, AButtonOfTheWindowTakesWhatWasTypedBeforeItActs) {
  const struct {
    const char* name;
    std::size_t entry;
    const char* typed;
    std::vector<std::string> seen;
    const char* stored;
  } cases[] = {{"readable", 1, "Kranz", {"Kranz"}, "Kranz"}, {"impossible date", 3, "31.02.2024", {}, "Anzeige"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    backToAnzeige();
    Dialog dialog(nullptr, {10, 30}, {770, 500});
    auto edit = panel({}, &dialog);
    auto* print = new PushButton(&dialog, {10, 10}, {60, 25}, "~Druck");
    std::vector<std::string> seen;
    // Notes the stored name at the moment the button acts. "Kranz" here proves that the input was
    // stored before the action and not after it.
    print->setAction([&] { seen.push_back(stored("bez")); });
    EntryField& entry = *edit->entryFields()[c.entry];
    type(entry, c.typed);
    std::string kept;
    DialogScript script;
    script.then("", [&](QWidget&) {
      testing::click(*print);
      // Read before cancel(), which puts the record's values back into the fields.
      kept = entry.editBuffer();
      // Drops a refused value, so that closing the dialog does not raise a question the script has
      // no step for.
      edit->cancel();
      dialog.postClose();
    });
    // Only the impossible date brings up a message; the readable name is stored without one.
    if (c.seen.empty()) script.then("messageBox", [](QWidget& box) { testing::press(box, kEnter); });
    dialog.run();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(kept, c.typed);
    EXPECT_EQ(stored("bez"), c.stored);
  }
}

// Another row clicked and the window closed ask about what was typed: "Ja"
// stores it, "Nein" drops it, "Abbrechen" keeps the record shown, the window
// and the text.
TEST_F(EditPanelTest, ARowClickOrClosingAsksAboutWhatWasTyped) {
  const struct {
    const char* way;
    const char* answer;
    const char* stored;
    const char* shown;
    bool stays;
  } cases[] = {
      {"row", "yes", "Kranz", "Blumen", false},     {"row", "no", "Anzeige", "Blumen", false},
      {"row", "cancel", "Anzeige", "Kranz", true},  {"close", "yes", "Kranz", "Kranz", false},
      {"close", "no", "Anzeige", "Anzeige", false}, {"close", "cancel", "Anzeige", "Kranz", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.way) + ", " + c.answer);
    backToAnzeige();
    Dialog dialog(nullptr, {10, 30}, {770, 500});
    auto* list = new BrowsePanel(&dialog, kArea, PanelPlace::docked(PanelPlace::Edge::Top, 100, 45));
    list->fieldDef(column("bez", "Leistung"));
    list->display();
    auto edit = panel({}, &dialog);
    type(*edit->entryFields()[1], "Kranz");
    std::string asked;
    std::string shown;
    bool stays = false;
    DialogScript script;
    script.then("", [&](QWidget&) {
      if (std::string_view(c.way) == "row") {
        // Row 1 is "Blumen", the second in name order. The question opens inside this call, and
        // the next script step answers it before the call returns.
        testing::clickRow(*list, 1);
        QCoreApplication::processEvents();
        // Still on record 3 means the move was given up; for closing, the running loop is the
        // corresponding sign.
        stays = area().recNo() == 3;
      } else {
        dialog.close();
        stays = dialog.isRunning();
      }
      // Taken before cancel(), which would overwrite the typed text that "Abbrechen" has to keep.
      shown = edit->entryFields()[1]->editBuffer();
      edit->cancel();
      // After "Ja" or "Nein" to closing, the loop has already ended; in the other cases it still
      // runs and has to be ended here, or run() would not return.
      if (dialog.isRunning()) dialog.postClose();
    });
    script.then("messageBox", [&](QWidget& box) {
      asked = static_cast<QMessageBox&>(box).text().toStdString();
      testing::click(*find<QWidget>(box, c.answer));
    });
    dialog.run();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(asked, "Die Eingabe in diesem Datensatz speichern?");
    EXPECT_EQ(stays, c.stays);
    EXPECT_EQ(shown, c.shown);
    // The row click may have moved the area to "Blumen", so the outcome is read from record 3 by
    // its number.
    area().goTo(3);
    EXPECT_EQ(stored("bez"), c.stored);
  }
}

TEST_F(EditPanelTest, EditsEveryFieldOfAnyTable) {
  EditPanel edit(window.get(), kArea, PanelPlace::at({0, 0}, {770, 200}));
  edit.fieldDefAll();
  edit.display();
  ASSERT_EQ(edit.entryFields().size(), 5u);
  // The position given to at() counts from the bottom: a height of 200 at 0 in a window 500 high
  // starts at 500 - 200 = 300 in Qt's coordinates.
  EXPECT_EQ(edit.geometry(), QRect(0, 300, 770, 200));
  // fieldDefAll() takes the names as the table spells them, in capitals; the area finds the field
  // in lower case as well, as the last check shows.
  EXPECT_EQ(edit.fieldName(*edit.entryFields()[3]), "PREISEU");
  EXPECT_EQ(edit.entryFields()[0]->bufferLength(), 6);
  type(*edit.entryFields()[3], "80.00");
  ASSERT_TRUE(edit.save());
  EXPECT_EQ(stored("preiseu"), "80.00");
}

TEST_F(EditPanelTest, BrowseAndEditPanelFollowEachOther) {
  auto list = std::make_unique<BrowsePanel>(window.get(), kArea, PanelPlace::docked(PanelPlace::Edge::Top, 100, 45));
  list->fieldDef(column("bez", "Leistung"));
  list->display();
  auto edit = panel();
  // Each follows the other at the next turn of the event loop.
  edit->goBottom();
  QCoreApplication::processEvents();
  // The last of four rows, counted from 0.
  EXPECT_EQ(list->currentIndex().row(), 3);
  list->setCurrentIndex(list->model()->index(1, 0));
  QCoreApplication::processEvents();
  EXPECT_EQ(edit->entryFields()[1]->editBuffer(), "Blumen");
  ASSERT_TRUE(edit->insert());
  QCoreApplication::processEvents();
  // Without addOnStore() the record is appended at once, so the browse has a fifth row. Its empty
  // name sorts before "Anzeige", which makes it row 0.
  EXPECT_EQ(list->model()->rowCount(), 5);
  EXPECT_EQ(list->currentIndex().row(), 0);
}

// A register as the system lays one out: key field and search button between
// a browse over the upper 45 % and an edit panel over the lower 45 %, written
// as a PNG to be looked at; the layout is checked here.
TEST_F(EditPanelTest, Screenshot) {
  // Set before the scale is made, which takes its factors from the desktop size; in the other
  // order the sizes below would not come out.
  setDesktopSize({1024, 768});
  Scale scale = Scale::widthAndHeight();
  Dialog dialog(nullptr, {10, scale.y(30)}, {scale.x(770), scale.y(500)}, {{PresParam::Background, Colour::index(2)}});
  dialog.setTitle("Eingabe/Änderung von Artikeln und Leistungen"_cp850);
  Label caption(&dialog, {scale.x(400), scale.y(220)}, {scale.x(90), scale.y(25)},
                "~Artikel-Nr.:", Qt::AlignRight | Qt::AlignVCenter);
  EntryField key(&dialog, {scale.x(500), scale.y(220)}, {scale.x(80), scale.y(25)}, 6);
  setBackground(key, Colour::index(Colour::kEntryFieldBackground));
  key.setText("300");
  PushButton search(&dialog, {scale.x(600), scale.y(220)}, {scale.x(40), scale.y(25)}, "~Such");
  BrowsePanel list(&dialog, kArea, PanelPlace::docked(PanelPlace::Edge::Top, 100, 45), "10.Arial");
  list.fieldDef(column("art", "Art-Nr."));
  list.fieldDef(column("bez", "Leistung", 30));
  list.fieldDef(column("preis", "Preis/DM"));
  list.fieldDef(column("preiseu", "Preis/EUR"));
  list.fieldDef(column("datum", "Datum"));
  list.display();
  EditPanel edit(&dialog, kArea, PanelPlace::docked(PanelPlace::Edge::Bottom, 100, 45), "10.Arial");
  for (PanelColumn field : {column("art", "Art-Nr."), column("bez", "Leistung"), column("preis", "Preis/DM"),
                            column("preiseu", "Preis/EUR"), column("datum", "Datum")})
    edit.fieldDef(field);
  edit.display();
  edit.goNext();
  QCoreApplication::processEvents();  // the browse follows at the next turn
  dialog.show();
  QImage shot = dialog.grab().toImage();
  EXPECT_TRUE(shot.save(QString::fromStdString(testing::artefactPath("register_dialog.png"))));
  // At 1024 by 768 the factor is 1.28: 770 becomes 985.6, cut to 985, and 500 becomes 640. Each
  // panel takes 45 % of that height, 288, and the lower one starts at 640 - 288 = 352.
  EXPECT_EQ(shot.size(), QSize(985, 640));
  EXPECT_EQ(list.geometry(), QRect(0, 0, 985, 288));
  EXPECT_EQ(edit.geometry(), QRect(0, 352, 985, 288));
  // goNext() went from "Anzeige" to "Blumen", and both panels must agree on it in the picture.
  EXPECT_EQ(list.currentIndex().row(), 1);
  EXPECT_EQ(edit.entryFields()[1]->editBuffer(), "Blumen");
}

}  // namespace
}  // namespace rt::gui
