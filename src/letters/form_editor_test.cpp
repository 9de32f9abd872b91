/*
 * Drives Formedit's window from scripts and then reads the element file to see what was stored.
 * Formedit returns only after its window has closed, so each test queues its steps in a
 * DialogScript first: a step waits for the dialog of its name, and message boxes raised while the
 * window's step is still running are answered by the steps queued after it. script.done() then
 * shows that the expected dialogs came. The file is emptied and refilled beforehand, so record
 * numbers and row positions are known.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include "letters/letters.h"
#include "letters/letters_testing.h"
#include "rt/db/workareas.h"
#include "rt/gui/browse_panel.h"
#include "rt/gui/dialog.h"
#include "rt/gui/edit_panel.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/push_button.h"
#include "tables/work_areas.h"

namespace letters {
namespace {

using rt::gui::testing::DialogScript;
using rt::gui::testing::find;

// The death-notice form with three elements.
class FormEditor : public testing::LetterTest {
 protected:
  // The old elements are removed first, so these three are records 1 to 3. The third has no FELD,
  // which later reads back as an empty text.
  FormEditor() {
    registerRoutines();
    zap("Bl_sfa");
    append("Bl_sfa", {{{"TEXT", "Name:"}, {"FELD", "name"}, {"ZEILE", 5}, {"SPALTE", 10}},
                      {{"TEXT", "Vorname:"}, {"FELD", "vorname"}, {"ZEILE", 6}, {"SPALTE", 10}},
                      {{"TEXT", "Datum:"}, {"ZEILE", 8}, {"SPALTE", 10}}});
  }

  // Selecting the old text first makes the typed text replace it. A failed ASSERT leaves this
  // helper alone, not the test that called it.
  static void retype(QWidget& window, const char* field, std::string_view text) {
    auto* entry = find<rt::gui::EntryField>(window, field);
    ASSERT_NE(entry, nullptr) << field;
    entry->setFocus();
    entry->selectAll();
    rt::gui::testing::type(window, text);
  }
  // The events are processed here so that the next step of a script finds the panels as they are
  // after the save.
  static void save(QWidget& window) {
    rt::gui::testing::click(find<rt::gui::EditPanel>(window, "edit")->saveButton());
    QApplication::processEvents();
  }
};

TEST_F(FormEditor, EditsEveryElementInAWindowOfTheDesktopsScaleAndStoresUnderTheLock) {
  // Set before Formedit is called, because the window's size is computed when it is built.
  rt::gui::setDesktopSize({1024, 768});
  // Another workstation holds the second element for a while.
  auto other = std::make_unique<tables::testing::OtherStation>([] {
    rt::db::WorkArea& form = rt::db::area(1);
    return form.use("C:\\QIRA\\Bl_sfa") && form.lock(2);
  });
  ASSERT_TRUE(other->holding());
  std::vector<std::string> told;
  DialogScript script;
  script.then("formEditor", [&](QWidget& window) {
    // Both lengths grow by the same factor of 1.28: 475 becomes 608, and 710 becomes 908.8, cut to
    // 908.
    EXPECT_EQ(window.width(), 908);
    EXPECT_EQ(window.height(), 608);
    EXPECT_EQ(static_cast<rt::gui::Dialog&>(window).title(), "Formular Bl_sfa bearbeiten");
    auto* browse = find<rt::gui::BrowsePanel>(window, "browse");
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->model()->rowCount(), 3);
    EXPECT_EQ(browse->model()->columnCount(), 10);
    retype(window, "text", "Familienname:");
    save(window);
    // Model rows count from 0 and records from 1, so row 1 is the locked record 2. The first
    // element is already saved, so moving on raises no question.
    browse->setCurrentIndex(browse->model()->index(1, 0));
    QApplication::processEvents();
    EXPECT_EQ(find<rt::gui::EntryField>(window, "text")->editBuffer(), "Vorname:");
    retype(window, "text", "Rufname:");
    // This save meets the lock and raises the first message box; the typed text stays in the
    // field.
    save(window);
    // The lock must be gone before the window closes, or the "yes" to the second box could not
    // store the text.
    other.reset();
    // What the lock kept back is stored on closing, when the user says so.
    static_cast<rt::gui::Dialog&>(window).postClose();
  });
  script.then("messageBox", [&](QWidget& box) {
    told.push_back(static_cast<QMessageBox&>(box).text().toStdString());
    rt::gui::testing::hesitate();
    rt::gui::testing::press(box, rt::gui::kEnter);
  });
  script.then("messageBox", [&](QWidget& box) {
    told.push_back(static_cast<QMessageBox&>(box).text().toStdString());
    rt::gui::testing::click(*find<QWidget>(box, "yes"));
  });
  // An area other than the editor's is selected, so that the check after the call shows the
  // caller's selection being restored.
  rt::db::select(3);
  EXPECT_TRUE(Formedit("Bl_sfa"));
  EXPECT_TRUE(script.done());
  EXPECT_EQ(told, (std::vector<std::string>{"Datensatz 2 ist z.Zt. gesperrt!",
                                            "Die Eingabe in diesem Datensatz speichern?"}));
  EXPECT_EQ(rt::db::selected(), 3);
  EXPECT_FALSE(rt::db::area(tables::kFormEditorArea).isOpen());
  EXPECT_EQ(column("Bl_sfa", "TEXT"), (std::vector<std::string>{"Familienname:", "Rufname:", "Datum:"}));
  // What was stored is on file for every workstation.
  tables::testing::OtherStation reader([] {
    rt::db::WorkArea& form = rt::db::area(1);
    if (!form.use("C:\\QIRA\\Bl_sfa")) return false;
    form.goTo(1);
    const bool first = form.get("TEXT").text().starts_with("Familienname:");
    form.goTo(2);
    return first && form.get("TEXT").text().starts_with("Rufname:");
  });
  EXPECT_TRUE(reader.holding());
}

// A change typed and not stored is stored or dropped as the user answers
// before another row is shown; Abbrechen keeps the row and the text.
TEST_F(FormEditor, ATypedChangeIsStoredOrAskedAboutBeforeTheRowMoves) {
  struct Case {
    const char* answer;
    std::vector<std::string> stored;
    const char* shownAfter;
  };
  // "yes" stores the text and moves on, "no" drops it and moves on, "cancel" stays on the first
  // element; there the text is stored by the "yes" to the later question.
  const Case cases[] = {
      {"yes", {"Familienname:", "Vorname:", "Datum:"}, "Vorname:"},
      {"no", {"Name:", "Vorname:", "Datum:"}, "Vorname:"},
      // Kept, the text is asked about again when the window closes.
      {"cancel", {"Familienname:", "Vorname:", "Datum:"}, "Familienname:"},
  };
  for (const Case& c : cases) {
    zap("Bl_sfa");
    append("Bl_sfa", {{{"TEXT", "Name:"}}, {{"TEXT", "Vorname:"}}, {{"TEXT", "Datum:"}}});
    std::string question;
    std::string shown;
    DialogScript script;
    script.then("formEditor", [&](QWidget& window) {
      retype(window, "text", "Familienname:");
      auto* browse = find<rt::gui::BrowsePanel>(window, "browse");
      // The question comes up during this move, so its answer has taken effect by the time the
      // field is read.
      browse->setCurrentIndex(browse->model()->index(1, 0));
      QApplication::processEvents();
      shown = find<rt::gui::EntryField>(window, "text")->editBuffer();
      // What is left typed goes on closing as before.
      find<rt::gui::EntryField>(window, "text")->setText(QString::fromStdString(shown));
      static_cast<rt::gui::Dialog&>(window).postClose();
    });
    script.then("messageBox", [&](QWidget& box) {
      question = static_cast<QMessageBox&>(box).text().toStdString();
      rt::gui::testing::click(*find<QWidget>(box, c.answer));
    });
    // The change is still pending after "cancel", so closing asks a second time and the script
    // needs one more answer.
    if (std::string_view(c.answer) == "cancel")
      script.then("messageBox", [](QWidget& box) { rt::gui::testing::click(*find<QWidget>(box, "yes")); });
    EXPECT_TRUE(Formedit("Bl_sfa"));
    EXPECT_TRUE(script.done()) << c.answer;
    EXPECT_EQ(question, "Die Eingabe in diesem Datensatz speichern?") << c.answer;
    EXPECT_EQ(shown, c.shownAfter) << c.answer;
    EXPECT_EQ(column("Bl_sfa", "TEXT"), c.stored) << c.answer;
  }
}

// Closing the window with a change typed and not stored asks: "Ja" stores
// it, "Nein" leaves the element as it was, "Abbrechen" keeps the window open
// with the text.
TEST_F(FormEditor, ClosingWithATypedChangeAsksWhetherToStoreIt) {
  struct Case {
    const char* answer;
    const char* stored;
  };
  // "cancel" ends with "Name:" too, because the script then drops the text itself before closing
  // again.
  const Case cases[] = {{"yes", "Familienname:"}, {"no", "Name:"}, {"cancel", "Name:"}};
  for (const Case& c : cases) {
    zap("Bl_sfa");
    append("Bl_sfa", {{{"TEXT", "Name:"}}, {{"TEXT", "Vorname:"}}});
    bool open = false;
    std::string kept;
    std::vector<std::string> asked;
    DialogScript script;
    script.then("formEditor", [&](QWidget& window) {
      retype(window, "text", "Familienname:");
      window.close();
      QApplication::processEvents();
      auto& dialog = static_cast<rt::gui::Dialog&>(window);
      // Read after the question has been answered: still running means the close was refused.
      open = dialog.isRunning();
      kept = find<rt::gui::EntryField>(window, "text")->editBuffer();
      if (!open) return;
      // Dropped by the user, the change goes when the window is closed again.
      find<rt::gui::EditPanel>(window, "edit")->cancel();
      window.close();
    });
    script.then("messageBox", [&](QWidget& box) {
      asked.push_back(static_cast<QMessageBox&>(box).text().toStdString());
      rt::gui::testing::click(*find<QWidget>(box, c.answer));
    });
    EXPECT_TRUE(Formedit("Bl_sfa"));
    EXPECT_TRUE(script.done()) << c.answer;
    // One entry even for "cancel": once the change is dropped, the second close has nothing to ask
    // about.
    EXPECT_EQ(asked, std::vector<std::string>{"Die Eingabe in diesem Datensatz speichern?"}) << c.answer;
    EXPECT_EQ(open, std::string_view(c.answer) == "cancel") << c.answer;
    // The field goes back to the stored text on "no" alone; after "yes" it shows what was just
    // stored, after "cancel" what is still being typed.
    EXPECT_EQ(kept, std::string_view(c.answer) == "no" ? "Name:" : "Familienname:") << c.answer;
    EXPECT_EQ(column("Bl_sfa", "TEXT"), (std::vector<std::string>{c.stored, "Vorname:"})) << c.answer;
  }
}

// A form the installation lacks is laid out here: an element added at the end
// keeps what was typed into it; a deletion asks first, and "Nein" keeps it.
TEST_F(FormEditor, AddsAnElementAtTheEndAndDeletesOneAfterTheQuestion) {
  std::vector<std::string> asked;
  // Builds one message box step per key. The key is captured by value because the step runs long
  // after this call has returned; the list of questions is shared by reference.
  const auto answer = [&asked](int key) {
    return [&asked, key](QWidget& box) {
      asked.push_back(static_cast<QMessageBox&>(box).text().toStdString());
      rt::gui::testing::press(box, key);
    };
  };
  DialogScript script;
  script.then("formEditor", [&](QWidget& window) {
    auto* edit = find<rt::gui::EditPanel>(window, "edit");
    rt::gui::testing::click(*find<rt::gui::PushButton>(*edit, "insert"));
    retype(window, "text", "Sterbeort:");
    retype(window, "feld", "verst_in1");
    retype(window, "zeile", "9");
    // Saved before the list is moved, since a pending change would raise the store question and
    // use up the answer meant for the deletion.
    save(window);
    auto* browse = find<rt::gui::BrowsePanel>(window, "browse");
    browse->setCurrentIndex(browse->model()->index(1, 0));
    QApplication::processEvents();
    rt::gui::testing::click(*find<rt::gui::PushButton>(*edit, "delete"));
    QApplication::processEvents();
    browse->setCurrentIndex(browse->model()->index(0, 0));
    QApplication::processEvents();
    rt::gui::testing::click(*find<rt::gui::PushButton>(*edit, "delete"));
    QApplication::processEvents();
    static_cast<rt::gui::Dialog&>(window).postClose();
  });
  // Enter accepts the deletion of the second element, Alt+N refuses that of the first; the order
  // must match the clicks above.
  script.then("messageBox", answer(rt::gui::kEnter));
  script.then("messageBox", answer(rt::gui::alt('N')));
  EXPECT_TRUE(Formedit("Bl_sfa"));
  EXPECT_TRUE(script.done());
  EXPECT_EQ(asked, (std::vector<std::string>(2, "Soll der Datensatz gelöscht werden?")));
  // The deleted element is still listed: deletion marks a record and leaves it in its place.
  EXPECT_EQ(column("Bl_sfa", "TEXT"), (std::vector<std::string>{"Name:", "Vorname:", "Datum:", "Sterbeort:"}));
  EXPECT_EQ(column("Bl_sfa", "ZEILE"), (std::vector<std::string>{"5", "6", "8", "9"}));
  EXPECT_EQ(column("Bl_sfa", "FELD"), (std::vector<std::string>{"name", "vorname", "", "verst_in1"}));
  // Formedit has closed its own area, so the file is opened again in a free one to read the
  // deletion marks.
  rt::db::WorkArea& form = rt::db::area(rt::db::freeArea());
  ASSERT_TRUE(form.use("C:\\QIRA\\Bl_sfa"));
  std::vector<bool> deleted;
  for (rt::db::RecNo n = 1; n <= form.lastRec(); ++n) {
    form.goTo(n);
    deleted.push_back(form.deleted());
  }
  form.close();
  EXPECT_EQ(deleted, (std::vector<bool>{false, true, false, false}));
}

}  // namespace
}  // namespace letters
