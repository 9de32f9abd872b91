/*
 * Drives the case form through its action buttons and checks what surrounds each routine: the save
 * before it, the reload after it, and the tables and record the form comes back to. Faked routines
 * stand in for the real ones and disturb the work areas on purpose. The evidence is gathered in
 * two lists, the routine calls with their arguments and the saves with the record's values before
 * and after. Leaving the form saves once more, and the before values of that last save tell
 * whether a button renewed the image.
 */
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "caseform/case_form.h"
#include "caseform/caseform_testing.h"
#include "dialogs/ak_dialog.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/push_button.h"
#include "rt/gui/text.h"
#include "rt/gui/text_part.h"
#include "rt/printer/printers.h"
#include "rt/printer/recording_printer.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace caseform {
namespace {

using rt::Value;
using Strings = std::vector<std::string>;

const std::string kNote = "\r\nTFM: 15.03.2024";

// Cases 4711 and 4712, the form opening on 4711.
class ActionButtons : public testing::CaseFormTest {
 protected:
  // The order of appending fixes the record numbers the tests rely on: 4711 is record 1 and 4712
  // is record 2. The rows must be in the table before the form's tables are opened.
  ActionButtons() {
    append("best", {{{"AUFTRNR", 4711.0},
                     {"NAME", "Meier"},
                     {"ANSP_ANR", "Frau"},
                     {"ANSP_VNAME", "Erika"},
                     {"ANSP_NAME", "Muster"},
                     {"ANSP_STR", "Lindenweg 4"},
                     {"ANSP_ORT", "12345 Kestorf"}},
                    {{"AUFTRNR", 4712.0}, {"NAME", "Schulz"}}});
    openCases();
  }

  // A routine that appends a note to the case's memo, as the letters do.
  Work appendsNote() {
    // Reads the name from the table before writing, so nameAtCall shows whether the form had
    // already saved. The lock must succeed, which it can only do if that save left the record
    // free. The routine commits but does not unlock, leaving that to the steps that follow it.
    return [this](std::vector<Value>&) {
      rt::db::WorkArea& cases = rt::db::area(1);
      nameAtCall = stored("NAME");
      EXPECT_TRUE(cases.lock());
      cases.put("NOTIZ", Value(cases.get("NOTIZ").text() + kNote));
      cases.commit();
      return Value();
    };
  }

  // The memo is compared untrimmed, because the note begins with a line break that has to survive;
  // the name is trimmed of its field padding.
  static std::string memo(const rt::Array& image) { return image.at(position("NOTIZ")).text(); }
  static std::string name(const rt::Array& image) { return rt::trim(image.at(position("NAME")).text()); }

  std::string nameAtCall;
};

TEST_F(ActionButtons, StandInThreeRowsAtTheRightWithTheStatusLineBelow) {
  struct Place {
    const char* name;
    const char* caption;
    int x, y;
  };
  // Heights count from the bottom edge: form rows 17, 18 and 19 stand at 80, 55 and 30, and the
  // status line of row 20 at 5. Columns are 60 apart; the top row has no button at 550.
  const Place places[] = {
      {"tfm", "TFM", 430, 80},
      {"kk", "KK", 490, 80},
      {"batchPayments", "Stap-V", 610, 80},
      {"envelope", "Kuvert", 670, 80},
      {"smallEnvelope", "KuvKl", 730, 80},
      {"letter", "~Brief", 430, 55},
      {"appointments", "~Term", 490, 55},
      {"oneOffInvoice", "~Uebe", 550, 55},
      {"itemSeries", "Ser~ie", 610, 55},
      {"services", "~Leist", 670, 55},
      {"forms", "For~m", 730, 55},
      {"insurance", "~Vers", 430, 30},
      {"invoice", "Rec~h", 490, 30},
      {"costStatement", "Au~fst", 550, 30},
      {"batchInvoices", "Sta~pel", 610, 30},
      {"addresses", "Adr", 670, 30},
      {"orderControl", "K~ont", 730, 30},
  };
  {
    CaseForm form(kTitle);
    for (const Place& place : places) {
      auto* button = rt::gui::testing::find<rt::gui::PushButton>(form.dialog(), place.name);
      ASSERT_NE(button, nullptr) << place.name;
      EXPECT_EQ(button->caption(), place.caption);
      EXPECT_EQ(rt::gui::position(*button), (rt::gui::Pos{place.x, place.y})) << place.name;
      EXPECT_EQ(button->size(), QSize(40, 20)) << place.name;
    }
    // The list counts from 0, so index 67 is field 68, the status text.
    QWidget& status = *form.editControls().at(67).widget;
    EXPECT_EQ(rt::gui::position(status), (rt::gui::Pos{490, 5}));
    EXPECT_EQ(status.size(), QSize(290, 20));
  }
  // The first form is gone before the desktop size changes, and a new one is built under the
  // larger size. Its rows are 42 apart instead of 25.
  rt::gui::setDesktopSize({1280, 1024});
  CaseForm form(kTitle);
  for (const auto& [name, y] : {std::pair{"tfm", 147}, std::pair{"letter", 105}, std::pair{"insurance", 63}}) {
    QWidget& button = *rt::gui::testing::find(form.dialog(), name);
    EXPECT_EQ(rt::gui::position(button), (rt::gui::Pos{687, y})) << name;
    EXPECT_EQ(button.size(), QSize(63, 34)) << name;
  }
}

TEST_F(ActionButtons, SaveRunAndReloadTheImageRenewedOrKeptForTheNextSave) {
  struct Case {
    const char* button;
    const char* routine;
    bool keepsImage;
    Strings arguments;  // the texts the routine is given, trimmed
  };
  const Case cases[] = {
      {"tfm", "DrFirma", true, {"4711"}},
      {"letter", "AdressBrief", true, {"Frau", "Erika Muster", "Lindenweg 4", "12345 Kestorf"}},
      {"insurance", "VersEingabe", true, {"4711", ""}},
      {"invoice", "Rech3Eingabe", false, {"4711", ""}},
      {"orderControl", "AuftrKontrolle", false, {"4711", ""}},
      {"appointments", "TerminEingabe", false, {""}},
  };
  for (const Case& c : cases) {
    // The round before left "Neumann" and a note in the record. Without this reset the typed name
    // would be no change and the notes would pile up.
    write({{"NAME", "Meier"}, {"NOTIZ", Value::memo("")}});
    changes.clear();
    calls.clear();
    fake(c.routine, appendsNote());
    // The text-mode letter runs in its console window.
    std::vector<std::pair<std::string, Step>> windows;
    // Only this routine goes through RunDosWin, so only its round has one more window to expect;
    // the step does nothing in it.
    if (std::string_view(c.routine) == "DrFirma") windows.push_back({"", [](QWidget&) {}});
    runForm(
        [&](QWidget& form) {
          typeInto(form, 5, "Neumann");
          click(form, c.button);
          EXPECT_EQ(field(form, 67).editBuffer(), kNote) << c.button;
          // The routine left its lock on record 1, and it must be gone once the form shows the
          // record again.
          EXPECT_FALSE(rt::db::area(1).isLocked(1)) << c.button;
        },
        windows);
    EXPECT_EQ(nameAtCall, "Neumann") << c.button << ": saved before the call";
    ASSERT_EQ(calls.size(), 1u) << c.button;
    Strings given;
    // An argument that is no text, such as the form itself, is listed as "", hence the {"4711",
    // ""} of the routines that get case number and form.
    for (const Value& argument : calls[0].arguments)
      given.push_back(argument.isText() ? rt::trim(argument.text()) : "");
    EXPECT_EQ(given, c.arguments) << c.button;
    // The button's save, then the leaving's save.
    ASSERT_EQ(changes.size(), 2u) << c.button;
    EXPECT_EQ(name(changes[0].after), "Neumann") << c.button;
    // A kept image still has the empty memo and "Meier" from before the button, so the leaving
    // save sees the routine's note as a change from "" to the note. A renewed image already holds
    // the note and "Neumann", so that save finds no difference there.
    EXPECT_EQ(memo(changes[1].before), c.keepsImage ? "" : kNote) << c.button;
    EXPECT_EQ(name(changes[1].before), c.keepsImage ? "Meier" : "Neumann") << c.button;
    EXPECT_EQ(memo(changes[1].after), kNote) << c.button;
  }
}

TEST_F(ActionButtons, ARoutineNotBuiltInSaysSoWhileTheStepsAroundItRun) {
  // The two buttons reach the message by different ways: itemSeries through callChosen, kk through
  // the check in textModeLetter before any console window opens.
  for (const char* button : {"itemSeries", "kk"}) {
    changes.clear();
    QString told;
    runForm(
        [&](QWidget& form) {
          typeInto(form, 5, "Neumann");
          click(form, button);
          EXPECT_EQ(field(form, 5).editBuffer(), "Neumann") << button;
        },
        {{"messageBox", [&](QWidget& box) {
            told = static_cast<QMessageBox&>(box).text();
            rt::gui::testing::press(box, rt::gui::kEnter);
          }}});
    EXPECT_EQ(told, "Diese Funktion ist noch nicht eingebaut.") << button;
    // The missing routine cancels neither save: one comes from the button, one from leaving the
    // form.
    ASSERT_EQ(changes.size(), 2u) << button;
    EXPECT_EQ(name(changes[1].before), "Neumann") << button << ": the image was renewed";
    write({{"NAME", "Meier"}});
  }
}

TEST_F(ActionButtons, TheTextModeLettersServeFuneralCasesOnly) {
  // The contract has the same number as a funeral case, the very mix-up the refusal prevents.
  append("vbest", {{{"AUFTRNR", 4711.0}, {"NAME", "Vorsorge"}}});
  openCases(true);
  // With the routine present, an empty call list can only come from the refusal, not from a
  // routine that is not built in.
  fake("DrFirma");
  QString told;
  runForm(
      [&](QWidget& form) {
        typeInto(form, 5, "Vorsorglich");
        click(form, "tfm");
        // The refusal comes before runAction, so the typed name is still only in the form here and
        // reaches the table when the form is left.
        EXPECT_TRUE(changes.empty()) << "nothing saved";
      },
      {{"messageBox", [&](QWidget& box) {
          told = static_cast<QMessageBox&>(box).text();
          rt::gui::testing::press(box, rt::gui::kEnter);
        }}});
  EXPECT_EQ(told, QString::fromUtf8("Diese Funktion gibt es nur für Bestattungsaufträge, nicht für Vorverträge."));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(stored("NAME"), "Vorsorglich") << "the next save keeps what was typed";
}

// The batch looks up the case of every line it copies; the form comes back
// on its own case, and the invoice pressed next is that case's.
TEST_F(ActionButtons, TheBatchOfPaymentsLeavesTheFormOnTheCaseItWasCalledFrom) {
  fake("StapelVEingabe", [](std::vector<Value>&) {
    rt::db::area(1).goTo(2);
    rt::db::select(2);
    return Value();
  });
  fake("Rech3Eingabe");
  runForm([&](QWidget& form) {
    typeInto(form, 5, "Meyer");
    click(form, "batchPayments");
    EXPECT_EQ(field(form, 1).editBuffer(), "004711");
    EXPECT_EQ(field(form, 5).editBuffer(), "Meyer");
    EXPECT_EQ(rt::db::selected(), 1);
    click(form, "invoice");
  });
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].name, "Rech3Eingabe");
  EXPECT_EQ(rt::trim(calls[1].arguments.at(0).text()), "4711");
  // No save may land on record 2, where the routine left the case table.
  for (const Change& change : changes) EXPECT_EQ(change.record, 1u);
  rt::db::area(1).goTo(1);
  EXPECT_EQ(stored("NAME"), "Meyer");
  rt::db::area(1).goTo(2);
  EXPECT_EQ(stored("NAME"), "Schulz");
}

TEST_F(ActionButtons, TheEnvelopeAfterACaseCopySavesTheCopyAndAddsNoRecord) {
  auto recorder = std::make_shared<rt::printer::RecordingPrinter>();
  rt::printer::PrintersScope printers(recorder);
  rt::memvars().set("cLPT", "LPTA");
  // The copy stands on a new record; its image is still the empty one.
  fake("NeuVB", [](std::vector<Value>& arguments) {
    // The values are taken before appendBlank, which moves the table on to the new, empty record.
    rt::db::WorkArea& cases = rt::db::area(1);
    const rt::Array copy = [&cases] {
      rt::Array values;
      for (int field = 1; field <= cases.fieldCount(); ++field) values.push_back(cases.get(field));
      return values;
    }();
    EXPECT_TRUE(cases.appendBlank());
    // Fields count from 1 and the array from 0, hence field - 1.
    for (int field = 1; field <= cases.fieldCount(); ++field)
      cases.put(field, copy[static_cast<std::size_t>(field - 1)]);
    cases.put("AUFTRNR", Value(4713.0));
    cases.commit();
    cases.unlockAll();
    // Handed back through the second argument, this image has case number 0 while the record
    // already carries 4713.
    rt::Array image(static_cast<std::size_t>(cases.fieldCount()));
    image[0] = Value(0.0);
    arguments.at(1) = Value::array(std::move(image));
    return Value();
  });
  runForm([&](QWidget& form) {
    click(form, "newCase");
    EXPECT_EQ(field(form, 1).editBuffer(), "004713");
    click(form, "envelope");
  });
  // Two cases and one copy make three records; a fourth would mean the envelope's save had taken
  // number 0 for a new case.
  EXPECT_EQ(rt::db::area(1).lastRec(), 3u);
  ASSERT_GE(changes.size(), 2u);
  EXPECT_EQ(changes[1].record, 3u);
  Strings printed;
  for (const auto& text : recorder->texts()) printed.push_back(rt::trim(text.text));
  // The case's own name stands between the street and the town of the person addressed.
  EXPECT_EQ(printed, (Strings{"Frau", "Erika Muster", "Lindenweg 4", "Meier", "12345 Kestorf"}));
}

// Rech opens the series and keeps them, Kont closes every table as a
// text-mode routine ends: neither may take the form's tables or leave the
// series taken for the series register of Serie.
TEST_F(ActionButtons, ARoutineLeavesTheFormItsTablesAndNoTableTaken) {
  fake("Rech3Eingabe", [](std::vector<Value>&) {
    rt::db::select(tables::kSeriesArea);
    tables::DBaufmachen("serie", "xserie", "S");
    return Value();
  });
  fake("AuftrKontrolle", [](std::vector<Value>&) {
    rt::db::area(1).goTo(2);
    // This closes the case table as well, so the form can only go on if its tables are opened
    // again before it returns to its record.
    rt::db::closeAll();
    return Value();
  });
  bool seriesOpened = false;
  fake("SerienEingabe", [&seriesOpened](std::vector<Value>&) {
    rt::db::select(tables::kSeriesCopyArea);
    tables::DBaufmachen("serie", "xserie", "S");
    seriesOpened = true;
    return Value();
  });
  runForm([&](QWidget& form) {
    for (const char* button : {"invoice", "orderControl", "itemSeries"}) {
      click(form, button);
      EXPECT_EQ(rt::db::area(1).alias(), "BEST") << button;
      EXPECT_EQ(field(form, 5).editBuffer(), "Meier") << button;
      // Checked after each button, because the closeAll of orderControl would hide a series table
      // left open by invoice.
      EXPECT_EQ(rt::db::findArea("serie"), nullptr) << button;
    }
  });
  EXPECT_TRUE(seriesOpened);
}

}  // namespace
}  // namespace caseform
