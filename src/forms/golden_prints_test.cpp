/*
 * Runs forms from one table of expectations and compares everything on the paper, not samples of
 * it. An entry couples a form with its script of keys and with the values of each sheet; the loop
 * queues the keys, runs the form against a fresh recording printer, builds the expected sheets
 * from the values and compares. Whole sheets are compared, so a value that moved, vanished or came
 * in addition fails, also on a row the table does not list. A change of a form's layout therefore
 * has to be made in its entry too.
 */
#include <gtest/gtest.h>

#include "forms/forms.h"
#include "forms/forms_testing.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"

namespace forms {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;
using rt::console::testing::ScriptedConsole;
using testing::Printed;

class GoldenPrints : public testing::FormTest {};

// Each form printed from case 4711 as it stands, values unchanged; only
// what shows on paper is listed, blanks printed leave nothing.
struct Golden {
  // Only labels the failure messages; the form that runs is the one in `run`, so the two have to
  // be kept in step by hand.
  const char* form;
  // A plain function pointer takes no arguments and no captures. A form with a parameter, such as
  // FOKK, goes in through a lambda that calls it with its default.
  void (*run)();
  // Queues the whole input of one run. The reads and waits given to formKeys have to match what
  // the form asks for: a form with two sides takes two waits.
  std::function<void(ScriptedConsole&)> keys;
  // One entry for each side, in the order printed. Rows and columns count from 0, so {0, 62} is
  // the top row. The number of entries is also the number of form feeds expected.
  std::vector<std::vector<Printed>> sheets;
};

// The checks in the loop are EXPECTs, so a form that fails does not keep those after it from being
// run and reported.
TEST_F(GoldenPrints, EachFormPrintsItsValuesAtTheirRowsAndColumnsAndFeedsOnceASide) {
  // Text with umlauts needs _cp850, because the sheets hold one byte a character: in UTF-8
  // "Müller" would be seven bytes, not six, and would never equal the row printed. Plain ASCII
  // text is the same in both codes and goes without.
  const Golden goldens[] = {
      {"FOBKF",
       FOBKF,
       testing::formKeys(1, 1),
       {{{12, 45, "Müller, Hans, 12.05.1931"_cp850},
         {15, 45, "Lindenweg 4"},
         {16, 45, "12345 Kestorf"},
         {23, 52, "Gartenweg 3"},
         {24, 8, "Muster, Erika"},
         {24, 36, "Tochter"},
         {24, 52, "12347 Musterstadt"},
         {26, 52, "Kirchstraße 14"_cp850},
         {27, 8, "Tiro Vorlandtke"},
         {27, 52, "37412 Quellbrunn"},
         {29, 34, "4711000815"},
         {29, 50, "25050000"},
         {31, 34, "Sparkasse Quellbrunn"},
         {33, 34, "Tiro Vorlandtke"},
         {36, 8, "Quellbrunn, 10.03.2024"}}}},
      {"FOBKV",
       FOBKV,
       testing::formKeys(1, 2),
       {{{12, 45, "Müller, Hans, 12.05.1931"_cp850},
         {15, 45, "Lindenweg 4"},
         {16, 45, "12345 Kestorf"},
         {22, 53, "Gartenweg 3"},
         {23, 7, "Muster, Erika"},
         {23, 34, "Tochter"},
         {23, 53, "12347 Musterstadt"},
         {25, 46, "Kirchstraße 14"_cp850},
         {26, 7, "Tiro Vorlandtke"},
         {26, 46, "37412 Quellbrunn"},
         {28, 30, "4711000815"},
         {28, 56, "25050000"},
         {30, 32, "Sparkasse Quellbrunn"},
         {31, 32, "Tiro Vorlandtke"},
         {34, 7, "10.03.2024"}},
        {{2, 26, "Müller"_cp850},
         {2, 54, "Erna"},
         {4, 26, "12345 Kestorf, Lindenweg 4"},
         {6, 26, "123456789"},
         {6, 54, "25050180"},
         {8, 26, "Sparkasse Musterstadt"},
         {8, 54, "Erika Muster"}}}},
      {"FOKESTHA",
       FOKESTHA,
       testing::formKeys(2, 1),
       {{{4, 40, "Hans Müller"_cp850},
         {10, 40, "Bergmann"},
         {14, 40, "ev."},
         {16, 46, "deutsch"},
         {17, 40, "12345 Kestorf,Lindenweg 4"},
         {19, 40, "10.03.2024"},
         {21, 40, "Kreiskrankenhaus, Kestorf"},
         {24, 52, "Dr. Berger"},
         {27, 40, "12.05.1931, Kestorf"},
         {33, 40, "Erna Müller"_cp850},
         {34, 40, "Schmidt"},
         {35, 40, "Lindenweg 4"},
         {36, 40, "12345 Kestorf"},
         {48, 40, "Erika Muster"},
         {49, 40, "Gartenweg 3, 12347 Musterstadt"}}}},
      {"FOKESTKH",
       FOKESTKH,
       testing::formKeys(2, 1),
       {{{6, 38, "Hans Müller"_cp850},
         {9, 38, "Bergmann"},
         {10, 38, "12.05.1931, Kestorf"},
         {12, 38, "ev."},
         {14, 43, "deutsch"},
         {15, 38, "12345 Kestorf,Lindenweg 4"},
         {23, 38, "Erna Müller"_cp850},
         {24, 38, "Schmidt"},
         {25, 38, "03.08.1935"},
         {27, 21, "  .  .    "},
         {29, 38, "Kreiskrankenhaus, Kestorf"},
         {30, 38, "10.03.2024"},
         {33, 47, "Dr. Berger"},
         {41, 36, "Erika Muster"},
         {42, 36, "Gartenweg 3, 12347 Musterstadt"},
         {44, 38, "Bestattungs-Institut Tiro Vorlandtke"},
         {45, 38, "Kirchstraße 14, 37412 Quellbrunn"_cp850}}}},
      {"FOEINAE",
       FOEINAE,
       testing::formKeys(1, 1),
       {{{0, 62, "15.03.2024"},
         {1, 10, "Tiro Vorlandtke"},
         {2, 10, "Kirchstraße 14"_cp850},
         {3, 10, "37412 Quellbrunn"},
         {8, 13, "Müller"_cp850},
         {8, 52, "Hans"},
         {12, 26, "Lindenweg 4"},
         {14, 26, "12345 Kestorf"},
         {16, 26, "Erika Muster"},
         {18, 26, "Gartenweg 3, 12347 Musterstadt"},
         {54, 8, "Stille Einäscherung"_cp850},
         {55, 8, "Urne wird von uns abgeholt !"}}}},
      {"DRVOLL",
       DRVOLL,
       testing::formKeys(1, 1, "aok"),
       {{{5, 5, "AOK Niedersachsen"},
         {6, 5, "Geschäftsstelle Kestorf"_cp850},
         {7, 5, "Am Markt 1"},
         {9, 5, "12345 Kestorf"},
         {11, 25, "Hans Müller"_cp850},
         {26, 48, "Erika Muster"},
         {27, 48, "Gartenweg 3"},
         {28, 48, "12347 Musterstadt"}}}},
      {"FOFRIEDB",
       FOFRIEDB,
       [](ScriptedConsole& keys) {
         // The case number is six characters wide, hence the two blanks before 4711. Eight Downs
         // lead from the first field to the remark that prints at row 59; PgDn ends the read from
         // there, "j" confirms, and the hesitation lets the form reach its wait for the paper
         // before the Enter comes.
         keys.type("  4711")
             .press(key::Enter)
             .press(key::Down, 8)
             .type("Bitte Rückruf")
             .press(key::PgDn)
             .type("j")
             .hesitate()
             .press(key::Enter);
       },
       {{{12, 18, "Hans Müller"_cp850},
         {12, 56, "12.05.1931"},
         {12, 67, "10.03.2024"},
         {16, 41, "Tiro Vorlandtke, Quellbrunn"},
         {19, 39, "18.03.2024"},
         {19, 55, "14.30"},
         {21, 10, "Waldfriedhof Kestorf"},
         {48, 8, "Erika Muster,Gartenweg 3,12347 Musterstadt"},
         {59, 18, "Bitte Rückruf"_cp850}}}},
      {"FOSTGELD",
       FOSTGELD,
       [](ScriptedConsole& keys) {
         // The insurer is asked for after the case, and only then do the Downs count from the
         // form's first field. Seven of them reach the field printed at {14, 27}; the Enter after
         // "SG-4711" moves on to the one printed at {14, 58}.
         keys.type("  4711")
             .press(key::Enter)
             .type("aok")
             .press(key::Enter)
             .press(key::Down, 7)
             .type("SG-4711")
             .press(key::Enter);
         // Continues the same script in the field just reached. PgDn takes over what was typed
         // there and ends the read, so no Enter is needed after the amount.
         keys.type("3000 EUR").press(key::PgDn).type("j").hesitate().press(key::Enter);
       },
       {{{5, 6, "AOK Niedersachsen"},
         {6, 6, "Geschäftsstelle Kestorf"_cp850},
         {7, 6, "Am Markt 1"},
         {9, 6, "12345 Kestorf"},
         {13, 25, "Hans Müller"_cp850},
         {13, 58, "12.05.1931"},
         {14, 27, "SG-4711"},
         {14, 58, "3000 EUR"},
         {18, 24, "10.03.2024"},
         {25, 18, "Bestattungs-Institut Tiro Vorlandtke"},
         {26, 14, "Kirchstraße 14"_cp850},
         {26, 48, "37412 Quellbrunn"},
         {28, 14, "25050000"},
         {28, 48, "Sparkasse Quellbrunn"},
         {29, 14, "Quellbrunn"},
         {29, 48, "4711000815"},
         {30, 14, "Tiro Vorlandtke"},
         {36, 15, "Herzversagen"},
         {39, 10, "Erika Muster"},
         {40, 10, "Gartenweg 3"},
         {41, 10, "12347 Musterstadt"}}}},
      {"FORENTE",
       FORENTE,
       testing::formKeys(1, 2),
       {{{0, 9, "Frau"},
         {1, 9, "Erika Muster"},
         {2, 9, "Gartenweg 3"},
         {4, 9, "12347 Musterstadt"},
         {6, 19, "0511 4711"},
         {16, 9, "Müller, Hans"_cp850},
         {16, 67, "12.05.1931"},
         {18, 9, "Lindenweg 4, 12345 Kestorf"},
         {36, 9, "Müller, Hans"_cp850},
         {36, 67, "10.03.2024"}},
        {{4, 20, "Muster, Erika"},
         {7, 20, "Lindenweg 4, 12345 Kestorf"},
         {10, 20, "Erika Muster"},
         {10, 51, "25050180"},
         {13, 20, "Sparkasse Musterstadt"},
         {13, 51, "123456789"},
         {31, 3, "15.03.2024"}}}},
      {"FOSTERBO",
       FOSTERBO,
       [](ScriptedConsole& keys) {
         // The carriage return inside the text is the Enter between two fields: "14" goes into the
         // first and "30" into the next, and they print apart at columns 59 and 67.
         keys.type("  4711")
             .press(key::Enter)
             .press(key::Down, 5)
             .type("14\r30")
             .press(key::PgDn)
             .type("j")
             .hesitate()
             .press(key::Enter);
       },
       {{{5, 6, "Hans Müller"_cp850},
         {7, 6, "Bergmann"},
         {7, 55, "ev."},
         {10, 15, "12345 Kestorf, Lindenweg 4"},
         {13, 11, "10.03.2024"},
         {15, 59, "14"},
         {15, 67, "30"},
         {17, 19, "Kreiskrankenhaus"},
         {20, 19, "Kestorf"},
         {22, 19, "Station 3"},
         {25, 30, "12.05.1931"},
         {27, 19, "Kestorf"},
         {32, 6, "Erna Müller geb.Schmidt"_cp850}}}},
      {"FOKK",
       [] { FOKK(); },
       [](ScriptedConsole& keys) {
         // Nine Downs reach the first amount, and two more pass over the text between them to the
         // second. Amounts are typed with a decimal comma and print with a point: "2835,00" comes
         // out as 2835.00.
         keys.type("  4711")
             .press(key::Enter)
             .type("aok")
             .press(key::Enter)
             .press(key::Down, 9)
             .type("2835,00")
             .press(key::Down, 2);
         // Enter on the second amount ends the first read, upon which the form works out the
         // total. PgDn then ends the second read with that total unchanged, so the paper shows
         // 2835.00 + 1875.50 = 4710.50.
         keys.type("1875,50").press(key::Enter).press(key::PgDn).type("j").hesitate().press(key::Enter);
       },
       {{{8, 8, "AOK Niedersachsen"},
         {9, 8, "Geschäftsstelle Kestorf"_cp850},
         {10, 8, "Am Markt 1"},
         {12, 8, "12345 Kestorf"},
         {12, 65, "15.03.2024"},
         {19, 8, "Sterbefall: Hans Müller"_cp850},
         {22, 8, "Anläßlich der Bestattung sind folgende Kosten entstanden:"_cp850},
         {25, 8, "Sarg, Decke, Kleidung, Überführung zum Friedhof      EUR"_cp850},
         {25, 60, "        2835.00"},
         {27, 8, "Grab, Grabbereitung, Hallengebühren, Dekoration      EUR"_cp850},
         {27, 60, "        1875.50"},
         {29, 8, "                                       Gesamtsumme   EUR"},
         {29, 60, "        4710.50"},
         {32, 8, "Für die Richtigkeit"_cp850}}}},
  };
  for (const Golden& golden : goldens) {
    // With one recorder for the whole loop, sheets() and formFeeds() would also count the paper of
    // the forms before, and every entry after the first would fail.
    recorder_ = std::make_shared<rt::printer::RecordingPrinter>();
    // Replacing recorder_ alone changes only what the checks read; this call makes the new
    // recorder the printer that the form writes to.
    usePrinters(recorder_);
    // Has to come before the run: the form takes its keys while it runs, and run comes back only
    // when the form has ended.
    golden.keys(keys());
    run(golden.run);
    // Keys left over mean that the form asked for less than its entry says, which the paper alone
    // might not show.
    EXPECT_TRUE(keys().scriptDone()) << golden.form;
    std::vector<testing::Sheet> expected;
    // The values alone are set on an empty sheet in the same shape that sheets() gives, without
    // trailing blanks, so the two can be compared row by row.
    for (const auto& sheet : golden.sheets) expected.push_back(sheetOf(sheet));
    EXPECT_EQ(sheets(), expected) << golden.form;
    // FOBKV and FORENTE print two sides and feed twice, the others once. A feed too many would
    // push out an empty sheet.
    EXPECT_EQ(formFeeds(), golden.sheets.size()) << golden.form;
    // The feed has to be the last byte: anything sent after it would land at the top of the next
    // form's paper.
    EXPECT_TRUE(recorder_->lineBytes().ends_with("\f")) << golden.form;
  }
}

}  // namespace
}  // namespace forms
