/*
 * Drives FOSTGELD with scripted keys and compares what the entry screen shows: which edits outlast
 * a second pass, and how the firm's settings are spread over its fields.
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
using Texts = std::vector<std::string>;

class PayoutApplication : public testing::FormTest {};

// XXX goes into the insurer's second line and is gone after the n; Karl, typed over the first name
// on row 6, is still there.
TEST_F(PayoutApplication, AnotherPassReadsTheAddressAgainAndKeepsTheFormsOwnEdits) {
  Texts again;
  keys().type("  4711").press(key::Enter).type("aok").press(key::Enter);
  keys().press(key::Down).type("XXX").press(key::Down, 4).type("Karl").press(key::PgDn).type("n");
  keys().hesitate().press(key::Enter).look([&] { again = {cells(2, 23, 40), cells(6, 23, 40)}; });
  keys().press(key::PgDn).type("a");
  run(FOSTGELD);
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(again, Texts({"AOK Niedersachsen", std::string("Karl Müller"_cp850)}));
  EXPECT_TRUE(allClosed());
}

TEST_F(PayoutApplication, TheFirmTextsComeFromTheSettingsRecord) {
  setSettings({{"BESTSTR", "Am Anger 7"},
               {"BESTORT", "37415 Quellbrunn-Nord"},
               {"BESTBLZ", "250 5000"},
               {"BESTBANK", "Volksbank"},
               {"BESTKTO", "12 345 678"}});
  Texts firm;
  // The screen is read once the insurer is chosen, as the presets fill these rows. Rows 16 and 17
  // are read in two parts, since a second field starts at column 40.
  keys().type("  4711").press(key::Enter).type("aok").press(key::Enter).look([&] {
    firm = {cells(14, 23, 30), cells(15, 23, 30), cells(16, 23, 17) + "|" + cells(16, 40, 30),
            cells(17, 23, 17) + "|" + cells(17, 40, 30)};
  });
  keys().press(key::PgDn).type("a");
  run(FOSTGELD);
  EXPECT_EQ(firm, Texts({"Am Anger 7", "37415 Quellbrunn-Nord", "250 5000|Volksbank", "Quellbrunn-Nord|12 345 678"}));
}

}  // namespace
}  // namespace forms
