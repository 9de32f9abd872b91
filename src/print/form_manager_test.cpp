/*
 * Tests the form manager through its real dialog: a DialogScript lists the windows in the order
 * they are expected, and each step acts on its window by keys and clicks. FormularVerwaltung
 * returns once a step has closed the last dialog with Esc, so results are checked after it, mostly
 * by reading the table again. Every test starts from the same bl_1 with eight elements. While the
 * manager runs its table is in area 21, and the steps move the current record there directly.
 */
#include "print/form_manager.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <algorithm>
#include <functional>
#include <set>

#include "dialogs/dialogs.h"
#include "print/form_print_testing.h"
#include "print/form_table_upkeep.h"
#include "print/print_values.h"
#include "print/registration.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "rt/gui/gui.h"
#include "rt/os/listing.h"
#include "tables/tables.h"

namespace print {
namespace {

using rt::gui::testing::DialogScript;
using rt::gui::testing::find;
using rt::gui::testing::press;
using testing::Row;

class FormManager : public testing::FormPrintTest {
 protected:
  void SetUp() override {
    FormPrintTest::SetUp();
    makeElements();
  }

  // bl_1 with eight elements e1 to e8, the second naming bl_9.
  void makeElements() {
    std::vector<Row> rows;
    for (int i = 1; i <= 8; ++i)
      rows.push_back({"", "", "e" + std::to_string(i), "Text", 1, "", "", 0, static_cast<double>(i), 1});
    // The name replaces e2, so record 2 is the one element from which a switch can open another
    // table.
    rows[1].prompt = "bl_9";
    makeForm("bl_1", rows);
  }

  // A field of every record of a form table, deleted ones too.
  std::vector<std::string> elements(const char *table, const char *field) {
    // Reads through an area of its own, so area 21 and the caller's selection stay as they are.
    rt::db::SelectScope scope(30);
    tables::DBaufmachen(table, "", "S");
    rt::db::WorkArea &form = rt::db::current();
    std::vector<std::string> result;
    for (rt::db::RecNo record = 1; record <= form.lastRec(); ++record) {
      form.goTo(record);
      result.push_back(rt::trim(form.get(field).text()));
    }
    form.close();
    return result;
  }
  std::vector<std::string> prompts(const char *table) { return elements(table, "prompt"); }

  static std::string title(QWidget &window) { return window.windowTitle().toStdString(); }
  static void typeName(QWidget &window, const char *name) { find<QLineEdit>(window, "name")->setText(name); }
};

// Alt+E closes the first dialog and the insertion happens between the two, hence two steps. The
// second dialog must stand on record 5, the new blank one, and not at the top. Eight elements, the
// blank before e5 and a blank at the end make ten. The area selected before the call, 5 from the
// fixture, has to be selected again.
TEST_F(FormManager, InsertingPutsABlankElementBeforeTheCurrentOneAndShowsIt) {
  DialogScript script;
  rt::db::RecNo shown = 0;
  script.then("formManager", [](QWidget &window) {
    EXPECT_EQ(title(window), "Formular-Verwaltung  -  Datei: bl_1");
    rt::db::area(21).goTo(5);
    press(window, rt::gui::alt('E'));
  });
  script.then("formManager", [&](QWidget &window) {
    shown = rt::db::area(21).recNo();
    press(window, rt::gui::kEsc);
  });
  EXPECT_TRUE(FormularVerwaltung(owner_.get()));
  EXPECT_EQ(shown, 5u);
  EXPECT_EQ(prompts("bl_1"), (std::vector<std::string>{"e1", "bl_9", "e3", "e4", "", "e5", "e6", "e7", "e8", ""}));
  EXPECT_EQ(rt::db::selected(), 5);
  EXPECT_FALSE(rt::db::area(21).isOpen());
}

// Calls FVSatzEinfg without the dialog. With record 2 deleted, e5 moves from place 5 to 4, and the
// blank takes that place, so both the result and the current record are 4. Seven elements left
// plus two blanks make nine, and neither of the files with the endings neu and alt may remain.
TEST_F(FormManager, InsertingDropsDeletedElementsAndGoesToTheNewBlankOne) {
  {
    rt::db::SelectScope scope(21);
    tables::DBaufmachen("bl_1", "", "E");
    rt::db::current().goTo(2);
    rt::db::current().deleteRecord();
    rt::db::current().goTo(5);
    EXPECT_EQ(FVSatzEinfg(5), 4u);
    EXPECT_EQ(rt::db::current().recNo(), 4u);
    rt::db::current().close();
  }
  EXPECT_EQ(prompts("bl_1"), (std::vector<std::string>{"e1", "e3", "e4", "", "e5", "e6", "e7", "e8", ""}));
  EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\bl_1.neu"));
  EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\bl_1.alt"));
}

// The three names lead to the dialog and its panels only while it runs; oBrowse must be gone
// afterwards. The count is read on both sides of the key press, so the new record has to be there,
// 8 then 9, before the dialog closes. The nine prompts at the end show that closing packs no blank
// element away.
TEST_F(FormManager, SharesItsPartsWhileItRunsAndAppendsABlankElementOnAltN) {
  DialogScript script;
  std::vector<rt::db::RecNo> counts;
  script.then("formManager", [&](QWidget &window) {
    EXPECT_EQ(dialogs::namedWindow("oCB"), &window);
    EXPECT_EQ(dialogs::namedWindow("oBrowse"), find<QWidget>(window, "browse"));
    EXPECT_EQ(dialogs::namedWindow("oEdit"), find<QWidget>(window, "edit"));
    counts.push_back(rt::db::area(21).lastRec());
    press(window, rt::gui::alt('N'));
    counts.push_back(rt::db::area(21).lastRec());
    press(window, rt::gui::kEsc);
  });
  EXPECT_TRUE(FormularVerwaltung(owner_.get()));
  EXPECT_EQ(counts, (std::vector<rt::db::RecNo>{8, 9}));
  EXPECT_EQ(prompts("bl_1").size(), 9u);
  EXPECT_FALSE(rt::memvars().exists("oBrowse"));
}

// Alt+N moves to a new element as a row click does: what was typed into the
// element shown is stored or dropped as the clerk answers, and Cancel stays.
TEST_F(FormManager, AltNAsksForTheElementBeingTyped) {
  // End and Backspace turn "Text" into "Tex", and typing " X9" gives "Tex X9". Yes stores that and
  // appends record 9; No keeps "Text" and appends too, so the panel then shows a blank element.
  // Cancel leaves eight records and the typed text on the screen.
  const struct {
    const char *button;
    const char *stored;
    rt::db::RecNo count;
    const char *shown;
  } cases[] = {{"yes", "Tex X9", 9, ""}, {"no", "Text", 9, ""}, {"cancel", "Text", 8, "Tex X9"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.button);
    // Each case changes bl_1, so the table is made afresh for the next one.
    makeElements();
    std::string asked, shown;
    rt::db::RecNo count = 0;
    DialogScript script;
    script
        .then("formManager",
              [&](QWidget &window) {
                auto &dialog = static_cast<dialogs::RegisterDialog &>(window);
                rt::db::area(21).goTo(3);
                // goTo moves the table beneath the panel; dropping the edit here makes the panel
                // take up record 3 before anything is typed.
                dialog.edit().cancel();
                auto *text = find<rt::gui::EntryField>(dialog.edit(), "text");
                text->setFocus();
                press(window, rt::gui::kEnd);
                press(window, rt::gui::kBackspace);
                rt::gui::testing::type(window, " X9");
                press(window, rt::gui::alt('N'));
                // Events still waiting are handled first, so the count and the shown text are
                // those after the answer.
                QCoreApplication::processEvents();
                count = rt::db::area(21).lastRec();
                shown = rt::trim(text->editBuffer());
                // After Cancel the typed text is still pending, and Esc would have to settle it
                // through takeEdit; dropping it lets the dialog close.
                if (std::string_view(c.button) == "cancel") dialog.edit().cancel();
                press(window, rt::gui::kEsc);
              })
        .then("messageBox", [&](QWidget &box) {
          asked = box.windowTitle().toStdString();
          rt::gui::testing::click(*find<QWidget>(box, c.button));
        });
    EXPECT_TRUE(FormularVerwaltung(owner_.get()));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(asked, "Datensatz geändert");
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(elements("bl_1", "text").at(2), c.stored);
  }
}

// Fonts opens over the manager by a click and by Alt+O from the name field;
// no button of the manager shares its Alt letter with another.
TEST_F(FormManager, FontsOpensTheFontsDialogOverTheManagerByClickOrAltO) {
  makeTable("drubef", "drubef", {});
  makeTable("MWSTDAT", "MWSTDAT", {{}});
  // The click comes with a name that begins with a number, the key with the name field as the
  // dialog opened, which must have the focus by itself.
  const std::function<void(QWidget &)> ways[] = {
      [](QWidget &window) {
        typeName(window, "12ab");
        rt::gui::testing::click(*static_cast<dialogs::RegisterDialog &>(window).button("F~onts"));
      },
      [](QWidget &window) {
        EXPECT_EQ(window.focusWidget(), find<QLineEdit>(window, "name"));
        press(window, rt::gui::alt('O'));
      },
  };
  for (const auto &way : ways) {
    QWidget *manager = nullptr;
    std::vector<QWidget *> owners;
    // A multiset keeps a letter used twice, so a clash between two buttons makes the comparison
    // below fail.
    std::multiset<QChar> letters;
    DialogScript script;
    script
        .then("formManager",
              [&](QWidget &window) {
                manager = &window;
                for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
                  const QString text = button->text();
                  // Qt marks the Alt letter by the "&" before it: "F&onts" gives O. An "&" at the
                  // very end has no letter and is passed over.
                  const qsizetype at = text.indexOf('&');
                  if (at >= 0 && at + 1 < text.size()) letters.insert(text.at(at + 1).toUpper());
                }
                way(window);
                press(window, rt::gui::kEsc);
              })
        .then("printerFonts", [&](QWidget &window) {
          owners.push_back(window.parentWidget());
          press(window, rt::gui::kEsc);
        });
    FormularVerwaltung(owner_.get());
    EXPECT_TRUE(script.done());
    // One entry means that the fonts dialog opened exactly once, and its parent must be the
    // manager, not the case form.
    EXPECT_EQ(owners, std::vector<QWidget *>{manager});
    EXPECT_EQ(letters, (std::multiset<QChar>{'D', 'F', 'O', 'S'}));
  }
}

// Tab alone reaches the manager's buttons, Fonts too, and in the printer
// settings Fonts opens, the buttons that edit them.
TEST_F(FormManager, TabReachesFontsAndThePrinterSettingsButtons) {
  makeTable("drubef", "drubef", {});
  makeTable("MWSTDAT", "MWSTDAT", {{}});
  // The captions of the buttons that hold the focus on a round of Tab.
  const auto round = [](QWidget &window) {
    std::set<std::string> reached;
    // A fixed 40 presses end the round even if the focus never returns to its start; the set
    // counts a button reached again only once.
    for (int step = 0; step < 40; ++step) {
      press(window, rt::gui::kTab);
      if (auto *button = qobject_cast<QAbstractButton *>(window.focusWidget()))
        reached.insert(button->text().toStdString());
    }
    return reached;
  };
  std::set<std::string> manager, settings;
  DialogScript script;
  script
      .then("formManager",
            [&](QWidget &window) {
              manager = round(window);
              // Tabs on until Fonts has the focus, then opens it with Enter, so no mouse click or
              // Alt letter is involved. The loop ends only because Tab reaches that button.
              auto *fonts = static_cast<dialogs::RegisterDialog &>(window).button("F~onts");
              while (window.focusWidget() != fonts) press(window, rt::gui::kTab);
              press(window, rt::gui::kEnter);
              press(window, rt::gui::kEsc);
            })
      .then("printerFonts", [&](QWidget &window) {
        settings = round(window);
        press(window, rt::gui::kEsc);
      });
  FormularVerwaltung(owner_.get());
  EXPECT_TRUE(script.done());
  // The captions are written with "~" in the manager and appear with "&" on the buttons.
  for (const char *caption : {"F&onts", "&Form", "&Druck"}) EXPECT_TRUE(manager.contains(caption)) << caption;
  for (const char *caption : {"Param", "Param2"}) EXPECT_TRUE(settings.contains(caption)) << caption;
}

TEST_F(FormManager, SwitchingFillsTablesUpToFiftyAndMakesNewOnesFromBl1) {
  makeForm("bl_2", std::vector<Row>(20));
  makeForm("bl_3", std::vector<Row>(70));
  std::vector<std::string> titles;
  std::vector<rt::db::RecNo> counts;
  // Each step notes the window it meets and then types the name for the next one, so a count
  // belongs to the name typed one step before: 8 for bl_1 at the start, 50 for bl_2 with its 20
  // records, 70 for bl_3, which is already longer, and 50 for the new bl_7.
  auto next = [&](const char *name) {
    return [&, name](QWidget &window) {
      titles.push_back(title(window));
      counts.push_back(rt::db::area(21).lastRec());
      // "xyz" is no form name, so the switch falls back on the current element; record 2 names
      // bl_9, which the last title must show.
      if (std::string(name) == "prompt") rt::db::area(21).goTo(2);
      typeName(window, std::string(name) == "prompt" ? "xyz" : name);
      press(window, rt::gui::alt('S'));
    };
  };
  DialogScript script;
  script.then("formManager", next("bl_2"))
      .then("formManager", next("bl_3"))
      .then("formManager", next("bl_7"))
      .then("formManager", next("bl_1"))
      .then("formManager", next("prompt"))
      .then("formManager", [&](QWidget &window) {
        titles.push_back(title(window));
        press(window, rt::gui::kEsc);
      });
  FormularVerwaltung(owner_.get());
  // bl_1 typed into the name field is filled up like any other; only the start leaves it short.
  EXPECT_EQ(counts, (std::vector<rt::db::RecNo>{8, 50, 70, 50, 50}));
  EXPECT_EQ(titles.back(), "Formular-Verwaltung  -  Datei: bl_9");
  EXPECT_EQ(titles[3], "Formular-Verwaltung  -  Datei: bl_7");
  EXPECT_EQ(prompts("bl_7").size(), 50u);
  EXPECT_EQ(prompts("bl_9").size(), 50u);
}

// The element at index 20 has the page code "e" and ends the description, so of 25 elements the
// first 20 are printed: 19 on page 1 and one on page 2. Each has one text beginning with "T: ",
// which is what gets counted.
TEST_F(FormManager, TheDescriptionHoldsNineteenElementsAPageAndEndsAtE) {
  std::vector<Row> rows(25, Row{"", "t", "Frage", "Antwort", 1, "v", "cX", 1, 3, 4});
  rows[20].seite = "e";
  makeForm("bl_4", rows);
  setValue("cLPT", "LPTA");
  // The same offsets and pitches that placed() reckons with; with others the rows compared below
  // would not come out.
  setGeometry({100, 100, 42, 25});
  rt::db::SelectScope scope(21);
  tables::DBaufmachen("bl_4", "", "E");
  EXPECT_TRUE(FVFormBDruck());
  std::vector<testing::Placed> texts = placed();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].text, "Beschreibung des Formulars :BL_4");
  int pages = texts.back().page;
  EXPECT_EQ(pages, 2);
  int rowsOfT = 0;
  // Indexed by page number, which starts at 1, so entry 0 stays unused.
  std::vector<int> lastRowOfPage(3, 0);
  for (const testing::Placed &text : texts) {
    if (text.text.starts_with("T: ")) ++rowsOfT;
    lastRowOfPage[text.page] = std::max(lastRowOfPage[text.page], static_cast<int>(text.row));
  }
  EXPECT_EQ(rowsOfT, 20);
  EXPECT_EQ(lastRowOfPage[1], 62);
  EXPECT_EQ(lastRowOfPage[2], 8);
}

// A text typed into the current element and not stored yet is stored before
// the description prints, so that it is printed and kept, whether the key or
// the button starts the print.
TEST_F(FormManager, TheDescriptionPrintTakesTheTextTypedIntoTheCurrentElement) {
  setValue("cLPT", "LPTA");
  setGeometry({100, 100, 42, 25});
  using Print = std::function<void(dialogs::RegisterDialog &)>;
  const std::pair<const char *, Print> ways[] = {
      {"Alt+D", [](dialogs::RegisterDialog &dialog) { press(dialog, rt::gui::alt('D')); }},
      {"Druck", [](dialogs::RegisterDialog &dialog) { rt::gui::testing::click(*dialog.button("~Druck")); }},
  };
  for (const auto &[name, print] : ways) {
    SCOPED_TRACE(name);
    // The text differs for each way, so what the first pass stored in bl_1 cannot satisfy the
    // second.
    const std::string typed = std::string("Neu per ") + name;
    std::string shown;
    DialogScript script;
    script.then("formManager", [&](QWidget &window) {
      auto &dialog = static_cast<dialogs::RegisterDialog &>(window);
      rt::db::area(21).goTo(3);
      dialog.edit().cancel();
      auto *text = find<rt::gui::EntryField>(dialog.edit(), "text");
      rt::gui::testing::retype(window, *text, typed);
      print(dialog);
      // Printing walks the whole table, so the current record has to be put back before the panel
      // is used again.
      EXPECT_EQ(rt::db::area(21).recNo(), 3u) << "the manager stays on its element";
      shown = text->editBuffer();
      press(window, rt::gui::kEsc);
    });
    EXPECT_TRUE(FormularVerwaltung(owner_.get()));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(shown, typed);
    const std::vector<std::string> printed = printedTexts();
    EXPECT_TRUE(
        std::ranges::any_of(printed, [&typed](const std::string &text) { return rt::trim(text) == "T: " + typed; }));
    // Index 2 is record 3: the typed text must be in the table itself and not only on the paper.
    EXPECT_EQ(elements("bl_1", "text").at(2), typed);
  }
}

}  // namespace
}  // namespace print
