#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>

#include "forms/forms.h"
#include "forms/forms_testing.h"
#include "print/print_values.h"
#include "rt/core/codepage.h"
#include "rt/printer/printer_testing.h"

namespace forms {
namespace {

using namespace rt::literals;
using rt::console::testing::ScriptedConsole;
using testing::Printed;

// Case 4711 with the deceased's and the contact's first names empty, as a
// placeholder case or a firm as the client has them.
class EmptyFirstName : public testing::FormTest {
 protected:
  EmptyFirstName() { changeCase({{"VORNAME", ""}, {"ANSP_VNAME", ""}}); }
};

// The names stand at their columns, neither a blank before a surname nor a
// comma after it, on the line printer and on the page, where no letter is
// set below 8 points.
TEST_F(EmptyFirstName, TheNamesStandWithoutABlankOrACommaForTheFirstName) {
  const struct Case {
    const char* form;
    void (*run)();
    std::function<void(ScriptedConsole&)> keys;
    // The rows with a name, each with all its values; the back's rows 100 on.
    std::vector<Printed> rows;
  } cases[] = {
      {"FORENTE",
       FORENTE,
       testing::formKeys(1, 2),
       {{1, 9, "Muster"},
        {16, 9, "Müller"_cp850},
        {16, 67, "12.05.1931"},
        {36, 9, "Müller"_cp850},
        {36, 67, "10.03.2024"},
        {104, 20, "Muster"}}},
      {"DRVOLL", DRVOLL, testing::formKeys(1, 1, "aok"), {{11, 25, "Müller"_cp850}, {26, 48, "Muster"}}},
      {"FOEINAE", FOEINAE, testing::formKeys(1, 1), {{8, 13, "Müller"_cp850}, {16, 26, "Muster"}}},
      {"FOBKV",
       FOBKV,
       testing::formKeys(1, 2),
       {{12, 45, "Müller, 12.05.1931"_cp850}, {23, 7, "Muster"}, {23, 34, "Tochter"}, {23, 53, "12347 Musterstadt"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    recorder_ = std::make_shared<rt::printer::RecordingPrinter>();
    usePrinters(recorder_);
    c.keys(keys());
    run(c.run);
    EXPECT_TRUE(keys().scriptDone());
    expectRows(c.rows);
  }

  printToPdf();
  int file = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    c.keys(keys());
    run(c.run, [] {
      print::setValue("cLPT", "LPTA");
      print::setGeometry({100, 150, 50, 25});
    });
    EXPECT_TRUE(keys().scriptDone());
    char name[32];
    std::snprintf(name, sizeof name, "print-%04d.pdf", ++file);
    const std::filesystem::path pdf = pdfFolder() / name;
    const std::vector<std::vector<Word>> pages = pdfWords(pdf);
    for (const Printed& value : c.rows) {
      const auto page = static_cast<std::size_t>(value.row / 100);
      ASSERT_LT(page, pages.size());
      // The value's words one after another from its column on.
      std::istringstream words{rt::cp850ToUtf8(value.text)};
      std::string first;
      words >> first;
      const auto at = std::ranges::find_if(pages[page], [&](const Word& word) {
        return word.text == first && word.place.row == value.row % 100 && word.place.column == value.column;
      });
      ASSERT_NE(at, pages[page].end()) << value.text;
      auto next = at;
      for (std::string word; words >> word;) {
        ASSERT_NE(++next, pages[page].end()) << word;
        EXPECT_EQ(next->text, word);
      }
    }
    const std::vector<double> sizes = rt::printer::textSizes(pdf);
    ASSERT_FALSE(sizes.empty());
    EXPECT_GE(*std::ranges::min_element(sizes), 8);
  }
}

}  // namespace
}  // namespace forms
