/*
 * Drives the case form end to end over a table set on disk: cases are appended, the set is opened,
 * and the form is either built directly to inspect its controls or run through best4p with
 * scripted steps. Typed text goes from an entry field through the save into work area 1, and the
 * fixture's Trckng catches the record as it was before and after, which the tests compare with the
 * stored fields. Cases are added before openCases, and a test that wants a certain case on show
 * sets cPubAuf before the form runs, because the form looks for that number when it opens.
 */
#include "caseform/case_form.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>

#include "caseform/caseform.h"
#include "caseform/caseform_testing.h"
#include "dialogs/ak_dialog.h"
#include "dialogs/window_value.h"
#include "rt/console/keyboard.h"
#include "rt/console/keys.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/focus_order.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/label.h"
#include "rt/gui/part.h"
#include "rt/gui/text_part.h"
#include "shell/settings.h"

namespace caseform {
namespace {

using rt::Value;

// Adds to the fixture what these tests share: filling a table before it is opened, and reading one
// field out of the two images of a recorded change.
class CaseFormFrame : public testing::CaseFormTest {
 protected:
  // Appends to the table of the chosen kind, so openCases has to be called with the same preNeed
  // afterwards to find the case in work area 1.
  void addCase(double number, std::string_view name, bool preNeed = false) {
    append(preNeed ? "vbest" : "best", {{{"AUFTRNR", number}, {"NAME", name}, {"STRASSE", "Am Markt 1"}}});
  }

  // A value in the earlier image that is no text gives an empty string; position() turns the field
  // name into the index within the image.
  static std::string before(const Change& change, std::string_view field) {
    const Value& value = change.before.at(position(field));
    return value.isText() ? rt::trim(value.text()) : std::string();
  }
  // Needs a text field, since the value is read as text without asking for its kind. Trimming
  // removes the blanks that fill up the column.
  static std::string after(const Change& change, std::string_view field) {
    return rt::trim(change.after.at(position(field)).text());
  }
};

// Pins the order of the entry fields, because editControl and the helpers of the fixture address a
// field by its number alone: one inserted in the middle would shift all that follow.
TEST_F(CaseFormFrame, EntryFieldsOneToSixtyEightAreBoundByNumber) {
  struct Field {
    const char* name;
    LinkKind link;
    int length;
  };
  using enum LinkKind;
  // Element i describes field i + 1, so AUFTRNR is field 1 and STATUSTEXT field 68. DEKO stands
  // twice, as 28 and 52. The length 0 of NOTIZ is also what the loop below uses for a control that
  // is no EntryField.
  const Field expected[] = {
      {"AUFTRNR", CaseNumber, 6}, {"BERATER", Text, 3},     {"ANSP_TELP", Text, 28}, {"ANREDE", Text, 10},
      {"NAME", Text, 28},         {"VORNAME", Text, 28},    {"GEB_NAME", Text, 28},  {"STRASSE", Text, 28},
      {"PLZ_ORT", Text, 28},      {"BERUF", Text, 28},      {"GEB_DATUM", Date, 10}, {"GESTORBEN", Date, 10},
      {"GEB_IN", Text, 28},       {"FAMSTAND", Text, 9},    {"KONF", Text, 9},       {"STAATSAN", Text, 15},
      {"KZWO", Text, 1},          {"KZORT", Text, 1},       {"VERST_KZ", Text, 5},   {"VERST_IN1", Text, 28},
      {"VERST_IN2", Text, 28},    {"VERST_IN3", Text, 28},  {"TOTENSCH", Text, 28},  {"TODESURS", Text, 28},
      {"OBDUKT", Text, 20},       {"GRREIHE", Text, 20},    {"SGESTECK", Text, 20},  {"DEKO", Text, 20},
      {"GAERT", Text, 20},        {"TESTAMENT", Text, 20},  {"NACHLASS", Text, 20},  {"KRIEGSRENT", Text, 1},
      {"VERSORGAMT", Text, 20},   {"BUSKOMM", Text, 20},    {"BUSZEIT", Time, 10},   {"KAFFEE", Text, 20},
      {"TBRIEFE", Text, 20},      {"WAZ", Text, 70},        {"ANSP_ANR", Text, 10},  {"ANSP_NAME", Text, 28},
      {"ANSP_VNAME", Text, 28},   {"ANSP_BEZ", Text, 28},   {"ANSP_STR", Text, 28},  {"ANSP_ORT", Text, 28},
      {"ANSP_BANKV", Text, 28},   {"ANSP_KTO", Text, 12},   {"ANSP_BLZ", Text, 10},  {"ANSP_KTOI", Text, 28},
      {"BEST_ART", Text, 1},      {"UEBERFRIED", Text, 28}, {"BEIFRIED", Text, 28},  {"DEKO", Text, 20},
      {"KOMMBEERD1", Text, 28},   {"KOMMBEERD2", Text, 28}, {"MESSEWO", Text, 28},   {"MESSEDAT", Date, 10},
      {"MESSEZEIT", Time, 5},     {"BEERDTAG", Text, 20},   {"BEERD_DAT", Date, 10}, {"BEERD_ZEIT", Time, 5},
      {"PASTOR", Text, 28},       {"TAXI", Text, 50},       {"SARGTRAE", Text, 2},   {"KZOFFGE", Text, 2},
      {"BEKLEID", Text, 20},      {"RING", Text, 20},       {"NOTIZ", Memo, 0},      {"STATUSTEXT", Text, 50},
  };
  // These are field numbers, not indexes. A field outside the list must have a focus policy other
  // than StrongFocus, so a new tab stop has to be entered here as well.
  const std::vector<int> tabStops = {1, 2, 3, 4, 14, 26, 39, 49, 63, 67};
  addCase(4711, "Meier");
  openCases();
  CaseForm form(kTitle);
  const std::vector<EditControl>& controls = form.editControls();
  // Ends the test on a wrong count, because the loop below uses one index for both lists.
  ASSERT_EQ(controls.size(), std::size(expected));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    EXPECT_EQ(controls[i].field, expected[i].name) << number;
    EXPECT_EQ(controls[i].link, expected[i].link) << number;
    auto* entry = qobject_cast<rt::gui::EntryField*>(controls[i].widget);
    EXPECT_EQ(entry != nullptr ? entry->bufferLength() : 0, expected[i].length) << number;
    const bool tabStop = std::find(tabStops.begin(), tabStops.end(), number) != tabStops.end();
    EXPECT_EQ(controls[i].widget->focusPolicy() == Qt::StrongFocus, tabStop) << number;
    EXPECT_EQ(controls[i].widget->objectName(), QStringLiteral("field%1").arg(number));
  }
  EXPECT_EQ(rt::gui::findByNameId(form.dialog(), ID_SLE_PRIMKEY), controls[0].widget);
  EXPECT_EQ(rt::gui::findByNameId(form.dialog(), ID_SLE_NAME), controls[4].widget);
  EXPECT_FALSE(controls[0].widget->isEnabled());
  // On the form the number is filled to six digits with zeros, whereas caseNumberText fills it
  // with blanks.
  EXPECT_EQ(controls[0].part->editBuffer(), "004711");
  EXPECT_EQ(controls[4].part->editBuffer(), "Meier");
}

TEST_F(CaseFormFrame, LaysItselfOutForTheDesktop) {
  struct Place {
    rt::gui::Pos pos;
    rt::gui::Size size;
  };
  struct Case {
    rt::gui::Size desktop;
    Place dialog;
    Place search;
    Place name;      // field 5
    Place massTime;  // field 57, placed from the right edge
    Place memo;      // field 67
  };
  // Parts on the right stay near the right edge at both sizes: field 57 ends at 725 + 60 = 785 in
  // a dialog 790 wide, and at 1160 + 95 = 1255 in one 1264 wide.
  const Case cases[] = {
      {{800, 600},
       {{5, 30}, {790, 570}},
       {{200, 505}, {40, 20}},
       {{70, 455}, {170, 20}},
       {{725, 355}, {60, 20}},
       {{430, 105}, {350, 120}}},
      {{1280, 1024},
       {{7, 51}, {1264, 973}},
       {{319, 861}, {63, 34}},
       {{111, 777}, {271, 34}},
       {{1160, 609}, {95, 34}},
       {{687, 189}, {560, 202}}},
  };
  addCase(4711, "Meier");
  openCases();
  const auto place = [](const QWidget& widget) -> Place {
    return {rt::gui::position(widget), {widget.width(), widget.height()}};
  };
  const auto same = [](const Place& a, const Place& b) { return a.pos == b.pos && a.size == b.size; };
  for (const Case& c : cases) {
    // The desktop size has to be set before the form is built, as the places are read straight
    // after construction with no resize in between.
    rt::gui::setDesktopSize(c.desktop);
    CaseForm form(kTitle);
    const std::string desktop = std::to_string(c.desktop.width);
    EXPECT_TRUE(same(place(form.dialog()), c.dialog)) << desktop;
    EXPECT_TRUE(same(place(*rt::gui::testing::find(form.dialog(), "search")), c.search)) << desktop;
    // The list counts from 0, so the indexes 4, 56 and 66 are fields 5, 57 and 67.
    EXPECT_TRUE(same(place(*form.editControls()[4].widget), c.name)) << desktop;
    EXPECT_TRUE(same(place(*form.editControls()[56].widget), c.massTime)) << desktop;
    EXPECT_TRUE(same(place(*form.editControls()[66].widget), c.memo)) << desktop;
    EXPECT_EQ(form.dialog().title(), std::string(kTitle) + " *");
  }
}

// Every caption is read whole, at the console's text size or larger, and
// covers nothing else of the form.
TEST_F(CaseFormFrame, EveryCaptionIsReadWholeAndCoversNothing) {
  addCase(4711, "Meier");
  openCases();
  for (const rt::gui::Size desktop : {rt::gui::Size{1024, 768}, rt::gui::Size{1280, 1024}}) {
    rt::gui::setDesktopSize(desktop);
    CaseForm form(kTitle);
    const QList<rt::gui::Label*> labels = form.dialog().findChildren<rt::gui::Label*>();
    ASSERT_FALSE(labels.empty());
    for (const rt::gui::Label* label : labels) {
      const std::string name = label->caption() + " at " + std::to_string(desktop.width);
      EXPECT_GE(label->font().pointSizeF(), 8) << name;
      // The text carries markup, so hard blanks become plain ones and the text is cut at its line
      // breaks; what has to fit is the widest single line, not the caption as one string.
      for (const QString& line : label->text().replace("&nbsp;", " ").split("<br>"))
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(line), label->width()) << name;
      // Siblings share the coordinates of their parent, so their geometries can be compared
      // directly. Children that are no widgets are passed over, and so are group boxes, whose
      // frames may surround a caption.
      for (const QObject* child : label->parentWidget()->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        if (other == nullptr || other == label || qobject_cast<const QGroupBox*>(other) != nullptr) continue;
        EXPECT_FALSE(other->geometry().intersects(label->geometry()))
            << name << " covers " << other->objectName().toStdString();
      }
    }
  }
}

// The fixture's moves report success but stay on the record, so "next" amounts to a save and a
// reload of the same case. Two changes result: Meier to Neumann from the click, then the save on
// leaving, which already starts from Neumann.
TEST_F(CaseFormFrame, OneSaveRecordsOnceAgainstTheImageOfTheLastReload) {
  addCase(4711, "Meier");
  openCases();
  runForm([&](QWidget& form) {
    typeInto(form, 5, "Neumann");
    click(form, "next");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(before(changes[0], "NAME"), "Meier");
    EXPECT_EQ(after(changes[0], "NAME"), "Neumann");
    EXPECT_EQ(changes[0].area, 1);
    EXPECT_EQ(changes[0].record, 1u);
    EXPECT_EQ(changes[0].mode, "B");
    // The lock of a save has to be given back while the form is still open, or other stations
    // could not write the case for as long as it is shown.
    EXPECT_FALSE(rt::db::area(1).isLocked(1));
  });
  // Leaving saves against the image the move took.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(before(changes[1], "NAME"), "Neumann");
}

TEST_F(CaseFormFrame, LeavingSavesOnceStoresTheCaseAndPresetsF9) {
  addCase(4711, "Meier");
  openCases();
  // Blanks F9 first, so that the number found there afterwards comes from this run.
  rt::console::setFunctionKey(9, "      ");
  runForm([&](QWidget& form) { typeInto(form, 6, "Anna"); });
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(after(changes[0], "VORNAME"), "Anna");
  // The number is right-aligned in six characters, so 4711 carries two leading blanks in F9, in
  // cPubAuf and in the settings table alike.
  EXPECT_EQ(rt::console::functionKeyText(rt::console::key::f(9)), "  4711");
  EXPECT_EQ(rt::memvars().text(shell::var::cPubAuf), "  4711");
  EXPECT_EQ(settingsPubAuf(), "  4711");
  EXPECT_FALSE(rt::db::area(1).isLocked(1));
}

// A save taken back (here its change cannot be recorded) is told by the
// case and leaves the form where it is, with what was typed; the next save
// writes that and records it against the image of the last reload.
TEST_F(CaseFormFrame, ASaveTakenBackIsToldAndTheNextSaveWritesWhatWasTyped) {
  addCase(4711, "Meier");
  openCases();
  int refusals = 1;
  // Takes the place of the fixture's Trckng, so this test looks at calls instead of changes. The
  // first call finds refusals at 1 and throws; later calls find 0 or less and succeed.
  fake("Trckng", [&refusals](std::vector<Value>&) {
    if (refusals-- > 0) throw rt::Error(rt::Error::Kind::File, "USE", "Schreibfehler", "tbest.dbf");
    return Value(true);
  });
  QString told;
  runForm(
      [&](QWidget& form) {
        typeInto(form, 5, "Neumann");
        click(form, "next");
        // Trckng runs inside the store that writes the fields, so Meier in the table shows that
        // the write was undone with it, while the entry field keeps Neumann for the next attempt.
        EXPECT_EQ(stored("NAME"), "Meier");
        EXPECT_EQ(field(form, 5).editBuffer(), "Neumann");
        EXPECT_FALSE(rt::db::area(1).isLocked(1));
        click(form, "next");
        EXPECT_EQ(stored("NAME"), "Neumann");
      },
      {{"messageBox", [&told](QWidget& box) {
          told = static_cast<QMessageBox&>(box).text();
          rt::gui::testing::press(box, rt::gui::kEnter);
        }}});
  EXPECT_EQ(told.toStdString(),
            "Speichern zu Auftrag 4711 ist nicht gespeichert:\nSchreibfehler (tbest.dbf)\n"
            "Es ist nichts davon geändert.");
  // Three saves were tried: the refused click, the repeated click and the one on leaving. The
  // second still hands over Meier as the earlier value, because a refused save must not replace
  // the image.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(rt::trim(calls[1].arguments.at(2).elements().at(position("NAME")).text()), "Meier");
}

// A case only looked at stays as stored, byte for byte, whichever way the
// form is left: its blank times stay blank, its note keeps its line ends and
// its blocks, and the save hands on no difference to record.
TEST_F(CaseFormFrame, ACaseOnlyLookedAtStaysAsStoredByEveryWayOut) {
  append("best", {{{"AUFTRNR", 4711.0},
                   {"NAME", "Meier"},
                   {"GEB_DATUM", rt::Date::fromYmd(1941, 2, 3)},
                   {"NOTIZ", Value::memo("erste Zeile\nzweite Zeile")}}});
  openCases();
  // All ways out run over the same files without a reset, so a stray write in one pass also shows
  // in the passes after it.
  const std::string table = dataFile("best.dbf");
  const std::string memos = dataFile("best.dbt");
  // Steps such as "next" or the walk through the fields leave the form open; runForm then closes
  // it, which brings the save on leaving as well.
  const std::pair<const char*, Step> ways[] = {
      {"Esc", [](QWidget& form) { rt::gui::testing::press(form, rt::gui::kEsc); }},
      {"F10", [](QWidget& form) { rt::gui::testing::press(form, rt::gui::fKey(10)); }},
      {"Ende", [](QWidget& form) { click(form, "end"); }},
      {"close box", [](QWidget& form) { form.close(); }},
      {"PgDn", [](QWidget& form) { rt::gui::testing::press(form, rt::gui::kPgDn); }},
      {"next", [](QWidget& form) { click(form, "next"); }},
      {"through every field",
       [](QWidget& form) {
         // Starts at 2 because field 1 is disabled and cannot take the focus. Going back to field
         // 2 at the end makes field 67 lose the focus too, so that leaving a field is tried for
         // the last one as well.
         for (int number = 2; number <= 67; ++number) fieldWidget(form, number).setFocus();
         fieldWidget(form, 2).setFocus();
       }},
  };
  for (const auto& [name, leave] : ways) {
    changes.clear();
    runForm([&](QWidget& form) {
      leave(form);
      // Delivers what the step has posted before runForm asks whether the dialog is still running;
      // a close still waiting in the queue could otherwise be followed by a second one.
      QCoreApplication::sendPostedEvents();
    });
    EXPECT_EQ(dataFile("best.dbf"), table) << name;
    EXPECT_EQ(dataFile("best.dbt"), memos) << name;
    // Without a recorded save the comparison below would have nothing to look at and would pass.
    EXPECT_FALSE(changes.empty()) << name;
    for (const Change& change : changes)
      for (std::size_t i = 0; i < change.after.size(); ++i)
        EXPECT_TRUE(rt::valuesEqual(change.before.at(i), change.after[i], true)) << name << ", field " << i + 1;
  }
}

// What is typed is written, and nothing beside it: the file is as a direct
// write of the one value leaves it.
TEST_F(CaseFormFrame, AFieldTypedInIsWrittenAndNothingBesideIt) {
  append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Meier"}, {"NOTIZ", Value::memo("erste Zeile\nzweite Zeile")}}});
  openCases();
  keepDrive();
  openCases();
  // The direct write supplies the reference: its two files are read, the drive is put back to the
  // state before it, and the form then has to arrive at the same bytes by typing.
  write({{"BUSZEIT", 9.3}});
  const std::string table = dataFile("best.dbf");
  const std::string memos = dataFile("best.dbt");
  restoreDrive();
  openCases();
  // A time is kept as a number with the minutes behind the decimal point, so 9,30 typed with a
  // comma becomes 9.3, the value written directly above.
  runForm([](QWidget& form) { typeInto(form, 35, "9,30"); });
  EXPECT_EQ(dataFile("best.dbf"), table);
  EXPECT_EQ(dataFile("best.dbt"), memos);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].after.at(position("BUSZEIT")).num(), 9.3);
}

// DEKO stands in fields 28 and 52: what is typed into one stands when the
// window is closed from it, the other not having been shown it yet.
TEST_F(CaseFormFrame, WhatIsTypedIntoOneOfTwoFieldsOfAValueStandsWhenTheWindowCloses) {
  addCase(4711, "Meier");
  openCases();
  // In the first pass field 52 is still blank while 28 holds the new text; writing back both in
  // order would blank DEKO again. In the second pass field 28 holds the older "Kranz 28", which
  // must not win over "Kranz 52".
  for (const int typed : {28, 52}) {
    runForm([typed](QWidget& form) {
      typeInto(form, typed, "Kranz " + std::to_string(typed));
      form.close();
    });
    EXPECT_EQ(stored("DEKO"), "Kranz " + std::to_string(typed));
  }
}

TEST_F(CaseFormFrame, TheModeAndItsColourComeFromTheAliasAndTheLastCaseIsSoughtInTheTablesOwnKey) {
  struct Case {
    bool preNeed;
    const char* mode;
    QColor colour;
  };
  // The open table decides both values: best gives mode B on white, vbest gives mode V on the
  // tinted background.
  for (const Case& c : {Case{false, "B", QColor(255, 255, 255)}, Case{true, "V", QColor(230, 180, 100)}}) {
    changes.clear();
    addCase(122, "Vorher", c.preNeed);
    // Case 122 is added first so that a form which simply opened on the first record would show
    // 000122 and fail the test.
    addCase(123, "Gesucht", c.preNeed);
    openCases(c.preNeed);
    rt::memvars().set(shell::var::cPubAuf, "   123");
    QColor background;
    runForm([&](QWidget& form) {
      EXPECT_EQ(field(form, 1).editBuffer(), "000123") << c.mode;
      background = form.palette().color(form.backgroundRole());
      click(form, "previous");
      background = form.palette().color(form.backgroundRole());
    });
    EXPECT_EQ(background, c.colour) << c.mode;
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().mode, c.mode);
    // Closes the set so that the next pass can append to the other table and open its set in the
    // same work areas.
    rt::db::closeAll();
  }
}

TEST_F(CaseFormFrame, AtTheEndOfTheTableTheFormOpensEmptyAndLeavesWithoutWriting) {
  struct Case {
    const char* name;
    bool withCase;
    const char* pubAuf;
  };
  // Both rows lead to a form without a case by different roads: the first has no record at all,
  // the second has 4711 while cPubAuf asks for 9999, which is not found.
  for (const Case& c : {Case{"empty table", false, ""}, Case{"unknown last case", true, "  9999"}}) {
    changes.clear();
    if (c.withCase) addCase(4711, "Meier");
    openCases();
    rt::memvars().set(shell::var::cPubAuf, c.pubAuf);
    // Taken before the form runs, so that a record appended by the save would show as a higher
    // count.
    const rt::db::RecNo count = rt::db::area(1).lastRec();
    std::string told;
    std::string typed;
    runForm(
        [&](QWidget& form) {
          EXPECT_EQ(field(form, 1).editBuffer(), "000000") << c.name;
          EXPECT_EQ(field(form, 5).editBuffer(), "") << c.name;
          // A key typed there is told at once and not taken.
          rt::gui::enterPart(fieldWidget(form, 5));
          rt::gui::testing::press(form, 'M');
          typed = field(form, 5).editBuffer();
          // typeInto sets the text directly and so gets past the refusal of the key; the save that
          // follows must still record nothing and append nothing.
          typeInto(form, 5, "Neu");
          click(form, "next");
        },
        {{"messageBox", [&](QWidget& box) {
            told = box.windowTitle().toStdString();
            rt::gui::testing::press(box, rt::gui::kEnter);
          }}});
    EXPECT_EQ(told, "Kein Auftrag angezeigt") << c.name;
    EXPECT_EQ(typed, "") << c.name;
    EXPECT_TRUE(changes.empty()) << c.name;
    EXPECT_EQ(rt::db::area(1).lastRec(), count) << c.name;
    EXPECT_EQ(settingsPubAuf(), "      ") << c.name;
    rt::db::closeAll();
  }
}

TEST_F(CaseFormFrame, NoAndNotiAreCalledByName) {
  addCase(4711, "Meier");
  openCases();
  rt::expr::Routines& routines = rt::expr::routines();
  registerRoutines();
  EXPECT_TRUE(routines.has("best4p"));
  EXPECT_EQ(routines.call("Noti", {Value::array()}).text(), " ");
  // A number follows its line break right-aligned in ten characters: 5 gets nine leading blanks
  // and 1234 gets six. An empty array leaves just the first blank.
  EXPECT_EQ(routines.call("Noti", {Value::array({Value(5), Value(1234)})}).text(), " \r\n         5\r\n      1234");
  rt::gui::EntryField note(nullptr, {0, 0}, {100, 20});
  note.setData("Anruf am Montag");
  // The field is handed over as a window value and belongs to no form, which shows that No needs
  // just the field and the case in work area 1. The case must be unlocked again afterwards.
  EXPECT_TRUE(routines.call("No", {dialogs::windowValue(&note)}).logical());
  EXPECT_EQ(stored("NOTIZ"), "Anruf am Montag");
  EXPECT_FALSE(rt::db::area(1).isLocked(1));
}

}  // namespace
}  // namespace caseform
