/*
 * Checks what the forms put into their variables before the user edits anything. A table row names
 * a form, the case fields to change, one variable and its expected text, trailing blanks included,
 * since they set the room for typing. The variable is read by a look callback between the choice
 * of the case and the first PgDn, and "a" then leaves the form.
 */
#include <gtest/gtest.h>

#include "forms/forms.h"
#include "forms/forms_testing.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"

namespace forms {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;

class Presets : public testing::FormTest {};

TEST_F(Presets, TheValuesTakenFromTheCase) {
  // The name field at its full width of 28 characters, six letters and 22 blanks.
  const std::string muster = std::string("Muster") + std::string(22, ' ');
  const tables::Record erika = {{"VORNAME", "Erika"}, {"NAME", "Muster"}};
  struct Case {
    const char* form;
    void (*run)();
    tables::Record fields;
    const char* value;
    std::string preset;
  };
  // Two rows need counting. The long birth name is cut at 60: 20 letters, a blank, 23 letters and
  // " geb." make 49, which leaves 11 for "Hohenzoller". FORENTE's t2 without a first name is 29
  // long: nothing for the first name, one blank, and the 28 of the name field. Where street and
  // town are both empty, the comma between them is dropped and just the added blanks remain.
  const Case cases[] = {
      {"FOSTERBO", FOSTERBO, {{"GEB_NAME", "Probe"}}, "t1", rt::padRight("Erika Muster geb.Probe", 60)},
      {"FOSTERBO", FOSTERBO, {{"GEB_NAME", "     Probe"}}, "t1", rt::padRight("Erika Muster", 60)},
      {"FOSTERBO",
       FOSTERBO,
       {{"VORNAME", "Maximiliane-Eleonora"}, {"NAME", "Schmidt-Rottluff-Wagner"}, {"GEB_NAME", "Hohenzollern-Sigmar"}},
       "t1",
       "Maximiliane-Eleonora Schmidt-Rottluff-Wagner geb.Hohenzoller"},
      {"FOSTERBO", FOSTERBO, {{"VORNAME", ""}, {"GEB_NAME", ""}}, "t1", rt::padRight("Muster", 60)},
      {"FOSTERBO", FOSTERBO, {{"EH_VNAME", ""}, {"EH_NAME", ""}, {"EH_GEBN", ""}}, "t13", std::string(60, ' ')},
      {"FOSTERBO", FOSTERBO, {{"PLZ_ORT", ""}, {"STRASSE", ""}}, "t4", ""},
      {"FORENTE", FORENTE, {}, "t6", std::string(30, ' ')},
      {"FORENTE", FORENTE, {}, "t13", "Lindenweg 4, 12345 Kestorf     "},
      {"FORENTE", FORENTE, {}, "t9", "Lindenweg 4, 12345 Kestorf          "},
      {"FORENTE", FORENTE, {{"PLZ_ORT", ""}, {"STRASSE", ""}}, "t13", "     "},
      {"FORENTE", FORENTE, {{"PLZ_ORT", ""}, {"STRASSE", ""}}, "t9", std::string(10, ' ')},
      {"FORENTE", FORENTE, {{"ANSP_VNAME", ""}}, "t2", muster + " "},
      {"FORENTE", FORENTE, {}, "t7", "Muster, Erika          "},
      {"FOFRIEDB", FOFRIEDB, {{"BEERD_ZEIT", 14.3}}, "t6", "14.30"},
      {"FOFRIEDB", FOFRIEDB, {{"BEERD_ZEIT", 9.0}}, "t6", " 9.00"},
      {"FOFRIEDB", FOFRIEDB, {{"BEERD_ZEIT", 0.0}}, "t6", " 0.00"},
      {"FOFRIEDB",
       FOFRIEDB,
       {{"ANSP_VNAME", "Anna"}, {"ANSP_NAME", "Beispiel"}, {"ANSP_STR", "Gartenweg 3"}, {"ANSP_ORT", "Musterstadt"}},
       "t8",
       "Anna Beispiel,Gartenweg 3,Musterstadt"},
      {"FOFRIEDB", FOFRIEDB, {{"ANSP_VNAME", ""}, {"ANSP_NAME", ""}, {"ANSP_STR", ""}, {"ANSP_ORT", ""}}, "t8", ",,"},
      {"FOFRIEDB", FOFRIEDB, {{"VORNAME", ""}}, "t1", "Muster" + std::string(20, ' ')},
  };
  for (const Case& c : cases) {
    // The names and addresses are set again on every pass, because the case record keeps the
    // changes of the row before; c.fields goes last so that it wins over them.
    changeCase(erika);
    changeCase(
        {{"ANSP_VNAME", "Erika"}, {"ANSP_NAME", "Muster"}, {"STRASSE", "Lindenweg 4"}, {"PLZ_ORT", "12345 Kestorf"}});
    changeCase(c.fields);
    std::string preset;
    keys()
        .type("  4711")
        .press(key::Enter)
        .look([&] { preset = rt::memvars().text(c.value); })
        .press(key::PgDn)
        .type("a");
    run(c.run);
    EXPECT_TRUE(keys().scriptDone()) << c.form << " " << c.value;
    EXPECT_EQ(preset, c.preset) << c.form << " " << c.value;
  }
}

// Both endings are nine characters long, "DM" being filled up with a blank to the width of "EUR",
// so the line measures 56 in either currency.
TEST_F(Presets, TheCurrencyOfTheAmountLinesIsTheLeadingOne) {
  for (const char* currency : {"D", "E"}) {
    setSettings({{"DMEU", currency}});
    std::string line;
    keys().type("  4711").press(key::Enter).type("aok").press(key::Enter).look([&] {
      line = rt::memvars().text("t4");
    });
    keys().press(key::PgDn, 2).type("a");
    // The lambda is needed because FOKK takes a case number that may be left out, and a plain
    // function pointer would lose that default.
    run([] { FOKK(); });
    EXPECT_EQ(line.size(), 56u);
    EXPECT_TRUE(line.ends_with(*currency == 'D' ? "      DM " : "      EUR")) << line;
  }
}

}  // namespace
}  // namespace forms
