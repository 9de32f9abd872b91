#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "forms/forms.h"
#include "forms/forms_testing.h"
#include "print/print_values.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"

namespace forms {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;
using Texts = std::vector<std::string>;

class MinersInsurerForms : public testing::FormTest {
 protected:
  // FOBKV printed unchanged; the payee as the entry screen offers it.
  Texts payee() {
    Texts offered;
    keys().type("  4711").press(key::Enter).look([&] {
      for (const char* name : {"t17", "t18", "t19"}) offered.push_back(rt::memvars().text(name));
    });
    keys().press(key::PgDn).type("j");
    testing::passWaits(keys(), 2);
    run(FOBKV);
    EXPECT_TRUE(keys().scriptDone());
    return offered;
  }
};

TEST_F(MinersInsurerForms, TheWidowOfAManIsThePayee) {
  const Texts widow = {std::string("Müller"_cp850) + std::string(22, ' '), "Erna" + std::string(24, ' '),
                       "12345 Kestorf, Lindenweg 4     "};
  const Texts none = {std::string(20, ' '), std::string(20, ' '), std::string(45, ' ')};
  struct Case {
    const char* salutation;
    rt::Date spouseDied;
    Texts payee;
  };
  const Case cases[] = {
      {"Herr", {}, widow}, {"Herrn Dr.", {}, widow}, {"Herr", rt::Date::fromYmd(2020, 1, 2), none},
      {"Frau", {}, none},  {"", {}, none},
  };
  for (const Case& c : cases) {
    changeCase({{"ANREDE", c.salutation}, {"EH_GEST", c.spouseDied}});
    EXPECT_EQ(payee(), c.payee) << c.salutation;
  }
}

// A long street keeps its house number, its name cut; a town longer than
// the columns to the paper's edge begins as much earlier.
TEST_F(MinersInsurerForms, LongAddressesKeepTheirHouseNumberAndTownAndAnEmptyDatePrintsItsDots) {
  changeCase({{"ANSP_STR", "Hinter den sieben Bergen 123"},
              {"ANSP_ORT", "12347 Musterstadt-Nordwest 9"},
              {"GESTORBEN", rt::Date()}});
  std::string offered;
  keys()
      .type("  4711")
      .press(key::Enter)
      .look([&] { offered = cells(7, 22, 40); })
      .press(key::PgDn)
      .type("j")
      .hesitate()
      .press(key::Enter);
  keys().look([&] {
    EXPECT_EQ(formFeeds(), 1u) << "side 1 handed to the printer before the turn-over";
    EXPECT_EQ(recorder_->lineBytes().find("Erna"), std::string::npos) << "nothing of side 2 yet";
    EXPECT_EQ(row(2), "Bitte Formular umdrehen..... weiter mit ENTER...");
  });
  keys().hesitate().press(key::Enter);
  run(FOBKV);
  EXPECT_EQ(offered, "Hinter den sieben Bergen 123") << "the field's whole width to edit";
  const testing::Sheet side1 = sheets().at(0);
  EXPECT_EQ(side1.at(22).substr(53), "Hinter den sieben Ber. 123");
  EXPECT_EQ(side1.at(23).substr(51), " 12347 Musterstadt-Nordwest 9");
  EXPECT_EQ(side1.at(34), "         .  .");
}

// The payee's first name and the account holder take their fields' whole
// width on the screen and end at the paper's edge on the back: the first
// name whole, begun two columns earlier, the account holder's surname spared.
TEST_F(MinersInsurerForms, TheBacksWidestValuesEndAtColumn80) {
  changeCase({{"ANREDE", "Herr"},
              {"EH_GEST", rt::Date()},
              {"EH_VNAME", "Anna-Maria-Theresia-Josefine"},
              {"ANSP_KTOI", "Hans-Dieter Schulte-Brinkman"}});
  testing::formKeys(1, 2)(keys());
  run(FOBKV);
  EXPECT_TRUE(keys().scriptDone());
  const testing::Sheet back = sheets().at(1);
  EXPECT_EQ(back.at(2).substr(51), " Anna-Maria-Theresia-Josefine");
  EXPECT_EQ(back.at(8).substr(54), "Hans-Dieter Schulte-Brink.");
}

TEST_F(MinersInsurerForms, AnEmptyStreetGivesAFieldOfNoWidthThatTheReadPassesOver) {
  changeCase({{"STRASSE", ""}});
  // Geschäftsstelle and name line, then the town's field: the street has none.
  keys()
      .type("  4711")
      .press(key::Enter)
      .press(key::Enter, 2)
      .type("X")
      .press(key::PgDn)
      .type("j")
      .hesitate()
      .press(key::Enter);
  run(FOBKF);
  EXPECT_TRUE(keys().scriptDone());
  const testing::Sheet sheet = sheets().at(0);
  EXPECT_EQ(sheet.at(15), "");
  EXPECT_EQ(sheet.at(16).substr(45), "X2345 Kestorf");
}

TEST_F(MinersInsurerForms, OnThePagePrinterTheBackIsTheNextPage) {
  printToPdf();
  testing::formKeys(1, 2)(keys());
  run(FOBKV, [] {
    print::setValue("cLPT", "LPTA");
    print::setGeometry({100, 150, 50, 25});
  });
  const auto pages = pdfPages(pdfFolder() / "print-0001.pdf");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].at("Tochter").row, 23);
  EXPECT_EQ(pages[0].at("Tochter").column, 34);
  EXPECT_EQ(pages[0].at("Sparkasse").row, 30);
  EXPECT_EQ(pages[0].count("Erna"), 0u);
  EXPECT_EQ(pages[1].at("Erna").row, 2);
  EXPECT_EQ(pages[1].at("Erna").column, 54);
  EXPECT_EQ(pages[1].at("123456789").row, 6);
  EXPECT_EQ(pages[1].count("Tochter"), 0u);
  EXPECT_FALSE(std::filesystem::exists(pdfFolder() / "print-0002.pdf")) << "one print job";
}

// On the line printer, which cannot set a text narrower, the client's name
// gives up the end of the surname and never the first name and ends two
// blanks before the relationship, which is cut after a word, and a street,
// the client's or the firm's, keeps its whole house number, so that nothing
// on the row is struck over or read as one and the form names the right house.
TEST_F(MinersInsurerForms, OnTheLinePrinterEveryColumnStaysInItsBox) {
  setSettings({{"BESTSTR", "Maximilian-Kolbe-Allee 117 b"}});
  changeCase({{"ANSP_NAME", "Schulte-Brinkmann-Hohenstein"},
              {"ANSP_VNAME", "Hans-Dieter"},
              {"ANSP_BEZ", "Lebensgefährte der Tochter"_cp850},
              {"ANSP_STR", "Kardinal-v.-Galen-Ring 112 a"},
              {"ANSP_ORT", "45468 Mülheim an der Ruhr"_cp850}});
  const struct Case {
    const char* name;
    void (*form)();
    int enters;
    std::vector<testing::Printed> rows;
  } cases[] = {
      {"FOBKF",
       FOBKF,
       1,
       {{23, 52, "Kardinal-v.-Galen-R. 112 a"},
        {24, 8, "Schulte-Brin., Hans-Dieter"},
        {24, 36, "Lebensgefährte"_cp850},
        {24, 52, "45468 Mülheim an der Ruhr"_cp850},
        {26, 52, "Maximilian-Kolbe-Allee 117 b"}}},
      {"FOBKV",
       FOBKV,
       2,
       {{22, 53, "Kardinal-v.-Galen-R. 112 a"},
        {23, 7, "Schulte-Bri., Hans-Dieter"},
        {23, 34, "Lebensgefährte"_cp850},
        {23, 53, "45468 Mülheim an der Ruhr"_cp850},
        {25, 46, "Maximilian-Kolbe-Al. 117 b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_ = std::make_shared<rt::printer::RecordingPrinter>();
    usePrinters(recorder_);
    testing::formKeys(1, c.enters)(keys());
    run(c.form);
    EXPECT_TRUE(keys().scriptDone());
    const testing::Sheet printed = sheets().at(0);
    const testing::Sheet expected = sheetOf(c.rows);
    for (const testing::Printed& value : c.rows) EXPECT_EQ(printed.at(value.row), expected.at(value.row)) << value.row;
  }
}

// On the line printer a relationship of one word keeps its letters where the
// town after it can begin later, and else is cut with a point; a longer one
// keeps its whole words. Never a word cut unmarked.
TEST_F(MinersInsurerForms, ARelationshipKeepsItsLettersWhereTheTownGivesRoomElseItIsMarked) {
  const std::string_view longestTown = "79183 Waldkirch-Buchholz-Süd"_cp850;
  const struct Case {
    std::string_view relationship;
    std::string_view town;
    std::vector<testing::Printed> row;
  } cases[] = {
      {"Schwiegertochter", "12347 Musterstadt", {{24, 36, "Schwiegertochter"}, {24, 54, "12347 Musterstadt"}}},
      {"Lebensgefährtin (Testament)"_cp850,
       "12347 Musterstadt",
       {{24, 36, "Lebensgefährtin"_cp850}, {24, 53, "12347 Musterstadt"}}},
      {"Schwiegertochter", longestTown, {{24, 36, "Schwiegertoch."}, {24, 52, longestTown}}},
      {"Lebensgefährtin (Testament)"_cp850, longestTown, {{24, 36, "Lebensgefährt."_cp850}, {24, 52, longestTown}}},
      {"Tochter", longestTown, {{24, 36, "Tochter"}, {24, 52, longestTown}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.relationship) + " / " + std::string(c.town));
    changeCase({{"ANSP_BEZ", std::string(c.relationship)}, {"ANSP_ORT", std::string(c.town)}});
    recorder_ = std::make_shared<rt::printer::RecordingPrinter>();
    usePrinters(recorder_);
    testing::formKeys(1, 1)(keys());
    run(FOBKF);
    EXPECT_TRUE(keys().scriptDone());
    std::vector<testing::Printed> row = {{24, 8, "Muster, Erika"}};
    row.insert(row.end(), c.row.begin(), c.row.end());
    EXPECT_EQ(sheets().at(0).at(24), sheetOf(row).at(24));
  }
}

// A name or a town and street left empty leave no comma of their own, on
// either printer: the client's "Name, Vorname" and the payee's "Ort, Straße".
TEST_F(MinersInsurerForms, AnEmptyNameOrAddressLeavesNoLoneComma) {
  const struct Case {
    tables::Record fields;
    std::vector<testing::Printed> front;
    std::vector<testing::Printed> back;
  } cases[] = {
      {{{"ANSP_NAME", ""}, {"ANSP_VNAME", ""}, {"EH_NAME", ""}, {"EH_VNAME", ""}, {"EH_ORT", ""}, {"EH_STR", ""}},
       {{23, 34, "Tochter"}, {23, 53, "12347 Musterstadt"}},
       {{6, 26, "123456789"}, {6, 54, "25050180"}}},
      {{{"ANSP_NAME", ""}, {"EH_STR", ""}},
       {{23, 7, "Erika"}, {23, 34, "Tochter"}, {23, 53, "12347 Musterstadt"}},
       {{2, 26, "Müller"_cp850}, {2, 54, "Erna"}, {4, 26, "12345 Kestorf"}, {6, 26, "123456789"}, {6, 54, "25050180"}}},
      {{{"ANSP_VNAME", ""}, {"EH_ORT", ""}},
       {{23, 7, "Muster"}, {23, 34, "Tochter"}, {23, 53, "12347 Musterstadt"}},
       {{2, 26, "Müller"_cp850}, {2, 54, "Erna"}, {4, 26, "Lindenweg 4"}, {6, 26, "123456789"}, {6, 54, "25050180"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.front.front().text);
    changeCase({{"ANSP_NAME", "Muster"},
                {"ANSP_VNAME", "Erika"},
                {"EH_NAME", "Müller"_cp850},
                {"EH_VNAME", "Erna"},
                {"EH_ORT", "12345 Kestorf"},
                {"EH_STR", "Lindenweg 4"}});
    changeCase(c.fields);
    recorder_ = std::make_shared<rt::printer::RecordingPrinter>();
    usePrinters(recorder_);
    testing::formKeys(1, 2)(keys());
    run(FOBKV);
    EXPECT_TRUE(keys().scriptDone());
    const std::vector<testing::Sheet> printed = sheets();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].at(23), sheetOf(c.front).at(23));
    for (int row : {2, 4, 6}) EXPECT_EQ(printed[1].at(row), sheetOf(c.back).at(row)) << row;
  }
  changeCase(cases[0].fields);
  printToPdf();
  testing::formKeys(1, 2)(keys());
  run(FOBKV, [] { print::setValue("cLPT", "LPTA"); });
  EXPECT_TRUE(keys().scriptDone());
  for (const auto& page : pdfPages(pdfFolder() / "print-0001.pdf")) EXPECT_EQ(page.count(","), 0u);
}

// Where a value is longer than its box on the line printer, the parts a
// reader can spare go: a street's type, middle names; a town and a first name
// stay whole, running on into the free columns of their row, and where the
// paper's edge comes first, beginning earlier (FOBKV's town at column 53).
TEST_F(MinersInsurerForms, ALongValueSparesAStreetsTypeAndMiddleNamesNeverATownOrAFirstName) {
  setSettings({{"BESTSTR", "Garmischer Bahnhofstraße 117"_cp850}, {"BESTORT", "82467 Garmisch-Partenkirchen"}});
  changeCase({{"ANSP_NAME", "Öttl"_cp850},
              {"ANSP_VNAME", "Maria Theresia Walburga Josefa"},
              {"ANSP_BEZ", "Tochter"},
              {"ANSP_STR", "Kardinal-von-Galen-Straße 7"_cp850},
              {"ANSP_ORT", "82467 Garmisch-Partenkirchen"},
              {"ANREDE", "Herr"},
              {"EH_GEST", rt::Date()},
              {"EH_VNAME", "Anna Maria Theresia Josefine"}});
  const struct Case {
    const char* name;
    void (*form)();
    int enters;
    std::vector<testing::Printed> rows;
    std::vector<testing::Printed> back;
  } cases[] = {
      {"FOBKF",
       FOBKF,
       1,
       {{23, 52, "Kardinal-von-Galen-Str. 7"},
        {24, 8, "Öttl, Maria Theresia W. J."_cp850},
        {24, 36, "Tochter"},
        {24, 52, "82467 Garmisch-Partenkirchen"},
        {26, 52, "Garmischer Bahnhofstraße 117"_cp850},
        {27, 52, "82467 Garmisch-Partenkirchen"}},
       {}},
      {"FOBKV",
       FOBKV,
       2,
       {{22, 53, "Kardinal-von-Galen-Str. 7"},
        {23, 7, "Öttl, Maria T. W. J."_cp850},
        {23, 34, "Tochter"},
        {23, 52, "82467 Garmisch-Partenkirchen"},
        {25, 46, "Garmischer Bahnhofstr. 117"},
        {26, 46, "82467 Garmisch-Partenkirchen"}},
       {{2, 54, "Anna Maria Theresia J."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_ = std::make_shared<rt::printer::RecordingPrinter>();
    usePrinters(recorder_);
    testing::formKeys(1, c.enters)(keys());
    run(c.form);
    EXPECT_TRUE(keys().scriptDone());
    for (std::size_t side = 0; side < 2; ++side)
      for (const testing::Printed& value : side == 0 ? c.rows : c.back) {
        const std::string row = sheets().at(side).at(static_cast<std::size_t>(value.row));
        // Each value whole, and a blank or the row's end after it.
        EXPECT_EQ(row.substr(static_cast<std::size_t>(value.column), value.text.size() + 1),
                  std::string(value.text) + (row.size() > value.column + value.text.size() ? " " : ""))
            << value.row;
      }
  }
}

// A client's name longer than its columns is set narrower into them, as the
// firm's lines are, and leaves the relationship beside it clear; the street
// is set narrower into its box whole, its house number with it.
TEST_F(MinersInsurerForms, ALongClientNameStaysInItsColumnsBeforeTheRelationship) {
  const struct Case {
    const char* name;
    void (*form)();
    int enters;
    long row;
    long client;
    long relationship;
    long street;
  } cases[] = {{"FOBKF", FOBKF, 1, 24, 8, 36, 52}, {"FOBKV", FOBKV, 2, 23, 7, 34, 53}};
  changeCase(
      {{"ANSP_NAME", "Schulte-Brinkmann"}, {"ANSP_VNAME", "Hans-Dieter"}, {"ANSP_STR", "Kardinal-von-Galen-Ring 7/1"}});
  printToPdf();
  int file = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::formKeys(1, c.enters)(keys());
    run(c.form, [] {
      print::setValue("cLPT", "LPTA");
      print::setGeometry({100, 150, 50, 25});
    });
    EXPECT_TRUE(keys().scriptDone());
    char name[32];
    std::snprintf(name, sizeof name, "print-%04d.pdf", ++file);
    const auto page = pdfPages(pdfFolder() / name).at(0);
    ASSERT_EQ(page.count("Schulte-Brinkmann,"), 1u);
    ASSERT_EQ(page.count("Hans-Dieter"), 1u);
    EXPECT_EQ(page.at("Schulte-Brinkmann,").row, c.row);
    EXPECT_EQ(page.at("Schulte-Brinkmann,").column, c.client);
    EXPECT_EQ(page.at("Hans-Dieter").row, c.row);
    EXPECT_LT(page.at("Hans-Dieter").end, c.relationship);
    EXPECT_EQ(page.at("Tochter").row, c.row);
    EXPECT_EQ(page.at("Tochter").column, c.relationship);
    ASSERT_EQ(page.count("Kardinal-von-Galen-Ring"), 1u);
    EXPECT_EQ(page.at("Kardinal-von-Galen-Ring").column, c.street);
    EXPECT_LE(page.at("7/1").end, c.street + 26) << "the house number whole in the street's box";
  }
}

}  // namespace
}  // namespace forms
