/*
 * Drives the correction window through scripted steps and checks the fields shown, their positions
 * and the elements returned. correct() takes each list through a form table and back, so the
 * elements arrive as a real form would deliver them. The step it is given runs while the window is
 * open and has to close it, by key, click or close box; otherwise BSEingabe() would not return.
 */
#include "print/field_correction.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "print/form_print_testing.h"
#include "print/registration.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "rt/gui/colours.h"
#include "rt/gui/geometry.h"
#include "rt/gui/keys.h"

namespace print {
namespace {

using namespace rt::literals;

using rt::gui::testing::DialogScript;
using rt::gui::testing::find;
using rt::gui::testing::press;
using testing::entryTexts;
using testing::Row;

class FieldCorrection : public testing::FormPrintTest {
 protected:
  // The form table is closed before the window opens, and the script must be set up before
  // BSEingabe() blocks.
  std::vector<FormElement> correct(const std::vector<Row> &rows, DialogScript::Step step) {
    makeForm("bl_k", rows);
    std::vector<FormElement> elements = loadFormElements("bl_k");
    rt::db::current().close();
    DialogScript script;
    script.then("fieldCorrection", std::move(step));
    return BSEingabe(std::move(elements), owner_.get());
  }

  // `field` counts the entry fields from 1, not the elements of the form.
  static void retype(QWidget &window, int field, const char *text) {
    find<QLineEdit>(window, ("field" + std::to_string(field)).c_str())->setText(QString::fromLatin1(text));
  }
};

// The prefix tells the text "1250" from the number 1250, which would otherwise look alike in a
// failed comparison.
std::string describe(const rt::Value &value) {
  if (value.isText()) return "C:" + value.text();
  if (value.isNumber()) return "N:" + std::to_string(value.num());
  return "?";
}

TEST_F(FieldCorrection, EachKindOfElementIsAskedOrEvaluatedByItsRule) {
  std::vector<std::string> shown;
  std::vector<FormElement> result = correct(
      {
          {"p", "t", "Datum:", "01.01.2024", 0, "v", "cDatum"},  // text asked, value name kept
          {"", "f", "Nummer:", "weg", 0, "1", "AUFTRNR"},        // value asked as text, text cleared
          {"", "v", "Summe:", "", 0, "v", "2*3"},                // expression asked
          {"", "", "", "Gesamt", 0, "v", "nGS"},                 // left to the print
          {"", "", "", "", 0, "1", "NAME"},                      // taken from its area
          {"r", "", "", "", 0, "v", "betrag"},                   // group member: untouched
          {"", "f", "Stand:", "", 0, "1", "FAMSTAND"},           // shows and keeps the code
          {"", "t", "Konf.:", "x", 0, "1", "KONF"},              // the code spelled out as value
          {"", "", "", "", 0, "1", "famstand"},                  // spelled out
          {},                                                    // blank filler
      },
      [&](QWidget &window) {
        // Read before the retyping, so these are the contents the window itself put in.
        shown = entryTexts(window);
        retype(window, 1, "02.02.2024");
        retype(window, 2, "1250");
        press(window, rt::gui::fKey(10));
      });
  // Only five of the ten elements get a field. Numbers appear in their default width: 2*3 fills
  // ten characters, the case number six.
  EXPECT_EQ(shown, (std::vector<std::string>{"01.01.2024", "  4711", "         6", "vh", "x"}));
  ASSERT_EQ(result.size(), 10u);
  std::vector<std::pair<std::string, std::string>> got;
  for (const FormElement &element : result) got.push_back({element.text, describe(element.feld)});
  // The retyped number comes back as the text "1250", while the untouched sum keeps its leading
  // blanks. FAMSTAND stays "vh" where it was asked as a value, and is spelled out where it was
  // not.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{
                     {"02.02.2024", "C:cDatum"},
                     {"", "C:1250"},
                     {"", "C:         6"},
                     {"Gesamt", "C:&(nGS)"},
                     {"", "C:Meier"},
                     {"", "C:betrag"},
                     {"", "C:vh"},
                     {"x", "C:" + std::string("römisch katholisch"_cp850)},
                     {"", "C:verheiratet"},
                     {"", "C:"},
                 }));
  // Some values were evaluated in area 1, yet the area selected before is selected again.
  EXPECT_EQ(rt::db::selected(), 5);
}

// Abbrechen prints nothing: the result is empty.
TEST_F(FieldCorrection, OkTakesTheFieldsAndAbbrechenLeavesWithNothing) {
  struct Closer {
    const char *name;
    std::function<void(QWidget &)> close;
    bool takes;
  };
  // Each way out follows the same typed "neu", so that a different result can only come from how
  // the window was left.
  for (const Closer &closer :
       {Closer{"OK", [](QWidget &w) { rt::gui::testing::click(*find<QWidget>(w, "ok")); }, true},
        Closer{"F10", [](QWidget &w) { press(w, rt::gui::fKey(10)); }, true},
        Closer{"double click",
               [](QWidget &w) {
                 // Lands on the window itself, left of the labels and away from the buttons.
                 rt::gui::testing::doubleClick(w, {5, 5});
               },
               true},
        Closer{"Abbrechen", [](QWidget &w) { rt::gui::testing::click(*find<QWidget>(w, "cancel")); }, false},
        Closer{"Esc", [](QWidget &w) { press(w, rt::gui::kEsc); }, false},
        Closer{"close box", [](QWidget &w) { w.close(); }, false}}) {
    SCOPED_TRACE(closer.name);
    std::vector<FormElement> result = correct({{"", "t", "Text:", "alt", 0, "v", "cX"}}, [&](QWidget &window) {
      retype(window, 1, "neu");
      closer.close(window);
    });
    if (!closer.takes) {
      EXPECT_TRUE(result.empty());
      continue;
    }
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result.front().text, "neu");
  }
}

TEST_F(FieldCorrection, AColumnHoldsSeventeenRowsAndPageCodeNStartsTheNext) {
  // One element more than a column holds, so that the last one has to move over.
  std::vector<Row> rows(18, Row{"", "t", "Frage", "", 0, "v", ""});
  std::vector<rt::gui::Pos> fields;
  auto positions = [&](QWidget &window) {
    fields.clear();
    // Ends at the first number for which no field is found, so it collects however many the window
    // has.
    for (int i = 1; QLineEdit *field = find<QLineEdit>(window, ("field" + std::to_string(i)).c_str()); ++i)
      fields.push_back(rt::gui::position(*field));
    press(window, rt::gui::fKey(10));
  };
  correct(rows, positions);
  ASSERT_EQ(fields.size(), 18u);
  // The first row lies at 430 - 25 = 405, the seventeenth at 430 - 17 * 25 = 5; the next column is
  // 370 further right, at 140 + 370 = 510.
  EXPECT_EQ(fields[0], (rt::gui::Pos{140, 405}));
  EXPECT_EQ(fields[16], (rt::gui::Pos{140, 5}));
  EXPECT_EQ(fields[17], (rt::gui::Pos{510, 405}));

  rows.resize(3);
  rows[2].seite = "n";
  correct(rows, positions);
  ASSERT_EQ(fields.size(), 3u);
  // The second row lies one step of 25 lower, and the third opens a new column although the first
  // still has room.
  EXPECT_EQ(fields[1], (rt::gui::Pos{140, 380}));
  EXPECT_EQ(fields[2], (rt::gui::Pos{510, 405}));
}

// The questions stand out from the dark green of the window.
TEST_F(FieldCorrection, TheLabelsAreReadableOnTheWindow) {
  // Lightness runs from 0 to 1, so label and window must lie more than half the scale apart.
  correct({{"", "t", "Text:", "alt", 0, "v", "cX"}}, [](QWidget &window) {
    const QColor background = rt::gui::Colour::index(12).resolve();
    const QList<QLabel *> labels = window.findChildren<QLabel *>();
    ASSERT_FALSE(labels.empty());
    for (const QLabel *label : labels)
      EXPECT_GT(std::abs(label->palette().color(label->foregroundRole()).lightnessF() - background.lightnessF()), 0.5)
          << label->text().toStdString();
    press(window, rt::gui::kEsc);
  });
}

TEST_F(FieldCorrection, NoElementsNoFields) {
  // Starts filled, so that an empty list at the end proves that the step ran and found no fields.
  std::vector<std::string> shown{"x"};
  EXPECT_TRUE(correct({}, [&](QWidget &window) {
                shown = entryTexts(window);
                press(window, rt::gui::fKey(10));
              }).empty());
  EXPECT_TRUE(shown.empty());
}

TEST_F(FieldCorrection, StoredRoutinesPassElementsAsTenValues) {
  // Makes BSEingabe callable by name, as the call below needs.
  registerPrint();
  DialogScript script;
  script.then("fieldCorrection", [](QWidget &window) {
    retype(window, 1, "31.12.2024");
    press(window, rt::gui::fKey(10));
  });
  // Carries eleven values; the answer has ten, so the last one is dropped on the way.
  rt::Value question = rt::Value::array({"p", "t", "Datum:", "heute", 0, "v", "cDatum", 0, 0, 0, 17});
  // Wrapped twice: the routine takes one argument, a list of elements, and each element is itself
  // an array.
  rt::Value result = rt::expr::routines().call("BSEingabe", {rt::Value::array({question})});
  ASSERT_EQ(result.elements().size(), 1u);
  const rt::Array &answer = result.elements().front().elements();
  ASSERT_EQ(answer.size(), 10u);
  // Position 3 holds the text, which takes the typed date; position 6 holds the value, which keeps
  // the name.
  EXPECT_EQ(answer[3].text(), "31.12.2024");
  EXPECT_EQ(answer[6].text(), "cDatum");
}

}  // namespace
}  // namespace print
