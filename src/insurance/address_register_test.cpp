/*
 * Presses keys in the address register as a user would, then reads the tables back. Most tests
 * hand a step to run(), which opens the case, scripts the dialog, calls AdressEingabe and checks
 * the position left behind; further steps answer the message boxes. Expected rows are fields
 * joined by "|", taken from the addresses in vers, the pending changes in tvers and the change log
 * TTFL\FVERS. A save leaves a triple of rows: the state before, the state after, and the
 * difference. One test leaves the dialog out and calls AdressSuch and AdressAend itself, to cut
 * the store at its writes.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <string>
#include <vector>

#include "dialogs/register_dialog.h"
#include "insurance/insurance.h"
#include "insurance/insurance_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/db/process_testing.h"
#include "rt/db/store_testing.h"
#include "rt/gui/gui.h"
#include "rt/os/file_ops.h"
#include "rt/os/whole_file.h"
#include "tables/catalogue.h"
#include "tables/tables_testing.h"
#include "tables/work_areas.h"

namespace insurance {
namespace {

using namespace rt::literals;
using rt::gui::fKey;
using rt::gui::kEsc;
using Rows = std::vector<std::string>;

// The flag column comes last, so a test can compare the start of a joined row and leave the rest
// of the flag out.
const std::vector<std::string> kTracked = {"verskz", "name1", "gruppe", "ttflag"};

// The register over the three addresses and "LEER" of the fixture.
class AddressRegisterTest : public testing::InsuranceTest {
 protected:
  // Runs the register over the case set; `step` works in it.
  void run(const std::function<void(dialogs::RegisterDialog&)>& step, const Later& later = {}) {
    openCase();
    rt::gui::testing::DialogScript script;
    // The register's step is scripted first and the later ones follow in the order given, so a
    // test lists its message boxes in the order they open.
    script.then("registerDialog", [&step](QWidget& window) { step(static_cast<dialogs::RegisterDialog&>(window)); });
    for (const auto& [name, laterStep] : later) script.then(name, laterStep);
    EXPECT_TRUE(AdressEingabe(nullptr));
    // An expected message box that did not open leaves its step unused and fails here.
    EXPECT_TRUE(script.done());
    // The register is left on its first address.
    rt::db::WorkArea& addresses = rt::db::area(tables::kAddressArea);
    // The record number is read before goTop moves the area; if both agree, the register had
    // already left it on the first address.
    const rt::db::RecNo shown = addresses.recNo();
    addresses.goTop();
    EXPECT_EQ(addresses.recNo(), shown);
    // With the areas closed, a test can open the same tables again afterwards, even exclusively.
    rt::db::closeAll();
  }
  static void search(dialogs::RegisterDialog& dialog, std::string_view code) {
    // Selecting the old text first makes the typed code replace it instead of being added to it;
    // F6 then starts the search.
    dialog.keyField().setFocus();
    dialog.keyField().selectAll();
    rt::gui::testing::type(dialog, code);
    press(dialog, fKey(6));
  }
  // The code of the record the address area stands on, without the padding of the field.
  static std::string shown() { return rt::trim(rt::db::area(tables::kAddressArea).get("verskz").text()); }
  static std::string ownFlag(const std::string& flag) { return flag.size() >= 14 ? flag.substr(13, 1) : ""; }
};

TEST_F(AddressRegisterTest, TheSearchFindsACodeInUpperCaseOrTheNextOne) {
  // Lower case finds the upper-case code, and a beginning finds the next code in order: "A" stops
  // at ALLI because it sorts before AOK.
  const struct {
    const char* typed;
    const char* found;
  } cases[] = {{"aok", "AOK"}, {"A", "ALLI"}, {"KN", "KNAPP"}, {"l", "LEER"}};
  run([&](dialogs::RegisterDialog& dialog) {
    EXPECT_EQ(dialog.keyField().editBuffer(), "LEER");
    for (const auto& c : cases) {
      search(dialog, c.typed);
      EXPECT_EQ(shown(), c.found) << c.typed;
    }
    press(dialog, kEsc);
  });
}

TEST_F(AddressRegisterTest, AnInsertIsRecordedOnceStoredAndAnAbandonedOneLeavesNothing) {
  run(
      [&](dialogs::RegisterDialog& dialog) {
        // The first insert is left with F2 before it has a code, which brings up the one scripted
        // question. The second ends with F10, which stores without asking.
        press(dialog, fKey(8));
        retype(dialog, "name1", "Verlassen");
        press(dialog, fKey(2));
        press(dialog, fKey(8));
        retype(dialog, "verskz", "dak");
        retype(dialog, "name1", "DAK Kestorf");
        retype(dialog, "gruppe", "KK");
        press(dialog, fKey(10));
      },
      // The move asks about what was typed: No drops it.
      {{"messageBox", [](QWidget& box) { rt::gui::testing::click(*rt::gui::testing::find(box, "no")); }}});
  // "Verlassen" has left no row, and the code typed as "dak" is stored in upper case.
  EXPECT_EQ(rows("vers", {"verskz", "name1"}),
            (Rows{"LEER|***gelöscht***"_cp850.data(), "AOK|AOK Kestorf", "KNAPP|Knappschaft Bahn-See",
                  "ALLI|Allianz Leben", "DAK|DAK Kestorf"}));
  const Rows tracked = rows("tvers", kTracked);
  ASSERT_EQ(tracked.size(), 3u);
  // An insert has no earlier state, so the first row holds the code, two empty columns and then
  // the flag, whose first character is 0. Seven characters cover exactly that.
  EXPECT_EQ(tracked[0].substr(0, 7), "DAK|||0");
  EXPECT_EQ(tracked[1].substr(0, 18), "DAK|DAK Kestorf|KK");
  EXPECT_EQ(tracked[2].substr(0, 18), "DAK|DAK Kestorf|KK");
  // Only changes go to the change log; an insert adds no row there.
  EXPECT_EQ(records("TTFL\\FVERS"), 0);
}

TEST_F(AddressRegisterTest, AnInsertGoesOverAPendingTripleOfItsCode) {
  // Three rows under the code DAK are already waiting, as an earlier triple would leave them.
  append("tvers", {{{"VERSKZ", "DAK"}, {"NAME1", "alt"}},
                   {{"VERSKZ", "DAK"}, {"NAME1", "alt"}},
                   {{"VERSKZ", "DAK"}, {"NAME1", "alt"}}});
  run([&](dialogs::RegisterDialog& dialog) {
    press(dialog, fKey(8));
    retype(dialog, "verskz", "DAK");
    retype(dialog, "name1", "DAK neu");
    press(dialog, fKey(7));
    press(dialog, kEsc);
  });
  // Still three rows and not six: the insert has overwritten the waiting ones, and "alt" is gone
  // even from the state before.
  EXPECT_EQ(rows("tvers", {"verskz", "name1"}), (Rows{"DAK|", "DAK|DAK neu", "DAK|DAK neu"}));
}

TEST_F(AddressRegisterTest, EmptyAndTakenCodesAreRefusedAndWhatWasTypedStays) {
  Rows said;
  run(
      [&](dialogs::RegisterDialog& dialog) {
        press(dialog, fKey(8));
        retype(dialog, "name1", "Ohne Kennzeichen");
        press(dialog, fKey(7));
        // The code is compared in upper case, so "aok" collides with the stored AOK.
        retype(dialog, "verskz", "aok");
        press(dialog, fKey(7));
        EXPECT_EQ(rt::gui::testing::find<rt::gui::EntryField>(dialog.edit(), "name1")->editBuffer(),
                  "Ohne Kennzeichen");
        // Leaving asks about what stays typed; "Nein" drops it.
        press(dialog, kEsc);
      },
      {{"messageBox", choosing("ok", &said)},
       {"messageBox", choosing("ok", &said)},
       {"messageBox", choosing("no", &said)}});
  // One message for each of the two refused saves, then the question on leaving.
  EXPECT_EQ(said, (Rows{"Ohne Kennzeichen kann die Adresse nicht gespeichert werden.",
                        "Das Kennzeichen AOK ist schon vergeben. Bitte ein anderes wählen.",
                        "Die Eingabe in diesem Datensatz speichern?"}));
  // Neither refusal has added an address or a pending row to the four addresses of the fixture.
  EXPECT_EQ(records("vers"), 4);
  EXPECT_EQ(records("tvers"), 0);
}

TEST_F(AddressRegisterTest, ChangesAreLoggedAndMergedIntoThePendingTripleOfTheirCode) {
  run([&](dialogs::RegisterDialog& dialog) {
    search(dialog, "AOK");
    retype(dialog, "tel", "05521 1");
    press(dialog, fKey(7));
    retype(dialog, "tel", "05521 2");
    press(dialog, fKey(7));
    press(dialog, kEsc);
  });
  // One triple from the state before the first change to the state after the second.
  EXPECT_EQ(rows("tvers", {"verskz", "name1", "tel"}),
            (Rows{"AOK|AOK Kestorf|", "AOK|AOK Kestorf|05521 2", "AOK||05521 2"}));
  // Unlike the pending triple, the log keeps both saves apart: three rows for the change from
  // empty to "05521 1", then three for the change from "05521 1" to "05521 2", each with the
  // user's name.
  EXPECT_EQ(rows("TTFL\\FVERS", {"verskz", "tel", "username"}),
            (Rows{"AOK||anna", "AOK|05521 1|anna", "AOK|05521 1|anna", "AOK|05521 1|anna", "AOK|05521 2|anna",
                  "AOK|05521 2|anna"}));
}

// Street and town changed in two saves, by one station or by two sharing the
// data directory: the pending triple carries both to the head office.
TEST_F(AddressRegisterTest, ChangesOfTwoFieldsInTwoSavesBothStayInTheDifference) {
  const std::vector<std::string> address = {"verskz", "name1", "strasse", "plz_ort"};
  // The same two changes run twice: first both through the dialog, then with the street changed by
  // another process.
  for (const bool otherStation : {false, true}) {
    SCOPED_TRACE(otherStation ? "two stations" : "one station");
    run([&](dialogs::RegisterDialog& dialog) {
      search(dialog, "AOK");
      if (otherStation) {
        const pid_t other = rt::db::testing::spawn([] {
          rt::db::WorkArea& vers = rt::db::area(tables::kAddressArea);
          rt::db::select(tables::kAddressArea);
          rt::Array values;
          // AdressAend takes the values of all fields in table order. Field numbers start at 1 and
          // array positions at 0, so values[3] is the fourth field, the street.
          for (int n = 1; n <= vers.fieldCount(); ++n) values.push_back(vers.get(n));
          values[3] = rt::Value(std::string("Neue Str. 2"));
          AdressAend(values);
          return 0;
        });
        // The other process must have finished before the register goes on, or the order of the
        // two saves would be open.
        ASSERT_EQ(rt::db::testing::exitCode(other), 0);
        EXPECT_EQ(records("tvers"), 3) << "the other station's change is recorded";
        // Searching again makes the register take up the record as the other station left it,
        // before the town is typed.
        search(dialog, "AOK");
      } else {
        retype(dialog, "strasse", "Neue Str. 2");
        press(dialog, fKey(7));
      }
      retype(dialog, "plz_ort", "54321 Neustadt");
      press(dialog, fKey(7));
      press(dialog, kEsc);
    });
    // The state before is the one ahead of both saves, and the difference names street and town
    // together; the unchanged name1 is blank in it.
    EXPECT_EQ(rows("tvers", address),
              (Rows{"AOK|AOK Kestorf|Am Markt 1|12345 Kestorf", "AOK|AOK Kestorf|Neue Str. 2|54321 Neustadt",
                    "AOK||Neue Str. 2|54321 Neustadt"}));
    EXPECT_EQ(records("TTFL\\FVERS"), 6) << "each save logs its own change";
    rt::db::WorkArea& table = rt::db::area(rt::db::freeArea());
    // The rest puts the tables back for the second pass: no pending rows, AOK with its old street
    // and town, and no change log. Otherwise the second pass would merge into the first one's
    // triple and count its log rows too.
    ASSERT_TRUE(table.use("C:\\QIRA\\tvers", {.exclusive = true}));
    table.zap();
    table.close();
    ASSERT_TRUE(table.use("C:\\QIRA\\vers", {.exclusive = true}));
    // The loop has no check for the end of the table; it relies on AOK being there.
    for (table.goTop(); rt::trim(table.get("verskz").text()) != "AOK"; table.skip()) {
    }
    table.put("strasse", rt::Value(std::string("Am Markt 1")));
    table.put("plz_ort", rt::Value(std::string("12345 Kestorf")));
    table.close();
    static_cast<void>(rt::os::eraseFiles("C:\\QIRA\\TTFL\\FVERS.*"));
  }
}

// A change cut at any write, beside a station that has the addresses open:
// the address, its triple and its change log as before or as after it.
TEST_F(AddressRegisterTest, AChangeCutAtAnyWriteIsWholeOrAsBefore) {
  // The log is created beforehand, so that it is among the watched tables from the first cut on.
  rt::db::createTable("C:\\QIRA\\TTFL\\FVERS", tables::changeLogLayout(structure("tvers")));
  keepDrive();
  rt::db::testing::CutStore run;
  run.tables = tables::testing::watched({"vers", "tvers", "TTFL\\FVERS"});
  // Each attempt has to start from the same data, which is why the drive is kept above and
  // restored here.
  run.reset = [this] { restoreDrive(); };
  // The store runs without a dialog: find AOK, read its fields, replace the street and hand
  // everything to AdressAend.
  run.store = [this] {
    openCase();
    rt::db::WorkArea& vers = rt::db::area(tables::kAddressArea);
    rt::db::select(tables::kAddressArea);
    AdressSuch("AOK");
    rt::Array values;
    for (int n = 1; n <= vers.fieldCount(); ++n) values.push_back(vers.get(n));
    values[3] = rt::Value(std::string("Neue Str. 2"));
    AdressAend(values);
  };
  run.heldElsewhere = {"C:\\QIRA\\vers"};
  // The lower bound keeps the test from passing when hardly any write was cut.
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 4u);
}

// A change whose record cannot be written (a damaged tracking table) is
// taken back and refused with why; what was typed stays.
TEST_F(AddressRegisterTest, AChangeTakenBackIsRefusedWithWhyAndWhatWasTypedStays) {
  // Six letters are no table header, so the tracking table cannot be opened when the change is to
  // be recorded.
  rt::os::writeWholeFile("C:\\QIRA\\tvers.dbf", "kaputt");
  Rows said;
  run(
      [&](dialogs::RegisterDialog& dialog) {
        search(dialog, "AOK");
        retype(dialog, "tel", "05521 1");
        press(dialog, fKey(7));
        EXPECT_EQ(rt::gui::testing::find<rt::gui::EntryField>(dialog.edit(), "tel")->editBuffer(), "05521 1");
        press(dialog, kEsc);
      },
      {{"messageBox", choosing("ok", &said)}, {"messageBox", choosing("no", &said)}});
  // The refusal and the question on leaving. It is an assertion because said[0] is read next.
  ASSERT_EQ(said.size(), 2u);
  EXPECT_TRUE(said[0].starts_with("Adresse AOK ist nicht gespeichert:")) << said[0];
  EXPECT_TRUE(said[0].ends_with("Es ist nichts davon geändert.")) << said[0];
  // AOK is the second address in the table, hence index 1; its telephone number is empty as
  // before.
  EXPECT_EQ(rows("vers", {"verskz", "tel"})[1], "AOK|");
}

TEST_F(AddressRegisterTest, AChangeOfANewAddressNotYetSentKeepsItANewOne) {
  run([&](dialogs::RegisterDialog& dialog) {
    press(dialog, fKey(8));
    retype(dialog, "verskz", "DAK");
    retype(dialog, "name1", "DAK Kestorf");
    press(dialog, fKey(7));
    search(dialog, "DAK");
    retype(dialog, "strasse", "Ring 3");
    press(dialog, fKey(7));
    press(dialog, kEsc);
  });
  // The state before stays empty although the address was stored between the two saves. So the
  // difference carries the whole address and not just the street, which is all the second save
  // changed.
  EXPECT_EQ(rows("tvers", {"verskz", "name1", "strasse"}),
            (Rows{"DAK||", "DAK|DAK Kestorf|Ring 3", "DAK|DAK Kestorf|Ring 3"}));
}

TEST_F(AddressRegisterTest, AChangedCodeIsRecordedUnderTheNewCodeAndACodeTakenElsewhereIsRefused) {
  Rows said;
  run(
      [&](dialogs::RegisterDialog& dialog) {
        search(dialog, "ALLI");
        // KNAPP belongs to another address and is refused; "allv" is free and is stored as ALLV.
        retype(dialog, "verskz", "knapp");
        press(dialog, fKey(7));
        retype(dialog, "verskz", "allv");
        press(dialog, fKey(7));
        press(dialog, kEsc);
      },
      {{"messageBox", choosing("ok", &said)}});
  EXPECT_EQ(said, Rows{"Das Kennzeichen KNAPP ist schon vergeben. Bitte ein anderes wählen."});
  // Three rows under the new code and none under ALLI.
  EXPECT_EQ(rows("tvers", {"verskz"}), (Rows{"ALLV", "ALLV", "ALLV"}));
  EXPECT_EQ(rows("vers", {"verskz"})[3], "ALLV");
}

TEST_F(AddressRegisterTest, DeletingAnAddressRemovesEveryTripleOfItsCode) {
  run([&](dialogs::RegisterDialog& dialog) {
    search(dialog, "AOK");
    retype(dialog, "tel", "1");
    press(dialog, fKey(7));
    press(dialog, kEsc);
  });
  {
    rt::db::WorkArea& tvers = rt::db::area(rt::db::freeArea());
    rt::db::OpenOptions alone;
    alone.exclusive = true;
    ASSERT_TRUE(tvers.use("C:\\QIRA\\tvers", alone));
    // Puts a "1" in the 14th character of the flag, behind 13 blanks, in each pending row. The
    // next change of AOK then starts a triple of its own instead of merging into this one.
    for (tvers.goTop(); !tvers.eof(); tvers.skip()) tvers.put("ttflag", rt::Value(std::string(13, ' ') + "1"));
    tvers.close();
  }
  Rows said;
  run(
      [&](dialogs::RegisterDialog& dialog) {
        // KNAPP is changed between the two AOK changes, so its rows lie between the two AOK
        // triples and show that only the deleted code is affected.
        search(dialog, "KNAPP");
        retype(dialog, "tel", "2");
        press(dialog, fKey(7));
        search(dialog, "AOK");
        retype(dialog, "tel", "3");
        press(dialog, fKey(7));
        // The first F9 is answered with No and leaves the address; the second is answered with
        // Yes.
        press(dialog, fKey(9));
        press(dialog, fKey(9));
        press(dialog, kEsc);
      },
      {{"messageBox", choosing("no", &said)}, {"messageBox", choosing("yes", &said)}});
  EXPECT_EQ(said, Rows(2, "Soll der Datensatz gelöscht werden?"));
  // A deleted row shows a minus before its code. Both AOK triples are gone, the flagged one and
  // the new one, while KNAPP keeps its three rows.
  EXPECT_EQ(rows("tvers", {"verskz"}),
            (Rows{"-AOK", "-AOK", "-AOK", "KNAPP", "KNAPP", "KNAPP", "-AOK", "-AOK", "-AOK"}));
  EXPECT_EQ(rows("vers", {"verskz"})[1], "-AOK");
}

}  // namespace
}  // namespace insurance
