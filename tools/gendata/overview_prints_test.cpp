// The overview lists printed to PDF on a generated installation, read back
// with pdftotext: every word on its page, no two values on top of each other
// or run together, no figure replaced by asterisks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "generator.h"
#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/keys.h"
#include "rt/db/db.h"
#include "rt/os/command_output_testing.h"
#include "rt/printer/printer_testing.h"
#include "rt/printer/system_printers.h"

namespace {

namespace key = rt::console::key;

// Small enough for a quick run; QIRA_PRINT_SCALE asks for a larger
// installation by hand (0.1, with lists past a thousand pages, takes minutes).
double scale() {
  const char* asked = std::getenv("QIRA_PRINT_SCALE");
  return asked != nullptr && std::atof(asked) > 0 ? std::atof(asked) : 0.003;
}

struct Word {
  double xMin, yMin, xMax, yMax;
  std::string text;
};

struct Page {
  double width, height;
  std::vector<Word> words;
};

double attribute(const std::string& tag, const std::string& name) {
  const std::size_t at = tag.find(name + "=\"");
  return at == std::string::npos ? 0 : std::stod(tag.substr(at + name.size() + 2));
}

// The pages of `pdftotext -bbox`, each with its words in reading order.
std::vector<Page> pagesOf(const std::filesystem::path& pdf) {
  const std::string boxes = rt::os::testing::commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
  std::vector<Page> pages;
  for (std::size_t at = 0; (at = boxes.find('<', at)) != std::string::npos; ++at) {
    const std::string tag = boxes.substr(at, boxes.find('>', at) - at);
    if (tag.starts_with("<page ")) {
      pages.push_back({attribute(tag, "width"), attribute(tag, "height"), {}});
    } else if (tag.starts_with("<word ") && !pages.empty()) {
      const std::size_t text = boxes.find('>', at) + 1;
      pages.back().words.push_back({attribute(tag, "xMin"), attribute(tag, "yMin"), attribute(tag, "xMax"),
                                    attribute(tag, "yMax"), boxes.substr(text, boxes.find('<', text) - text)});
    }
  }
  return pages;
}

// What a word shows when two values ran into each other: a date with more
// after it, two amounts in one, a figure of asterisks.
bool runTogether(const std::string& word) {
  static const std::regex date(R"(\d\d\.\d\d\.\d{4})");
  static const std::regex twoAmounts(R"(\d\.\d\d.*\d\.\d\d)");
  static const std::regex longDigits(R"(\d{7,})");
  std::smatch found;
  if (std::regex_search(word, found, date) && found.length(0) != static_cast<long>(word.size())) return true;
  static const std::regex asterisks(R"(\*+(\.\*+)?)");
  return std::regex_search(word, twoAmounts) || std::regex_match(word, longDigits) || std::regex_match(word, asterisks);
}

bool overlap(const Word& a, const Word& b) {
  // Boxes of neighbouring glyphs may touch; a blank between two words leaves a gap.
  const double slack = 0.5;
  return a.xMin < b.xMax - slack && b.xMin < a.xMax - slack && a.yMin < b.yMax - slack && b.yMin < a.yMax - slack;
}

class OverviewPrints : public reports::testing::ReportTest {
 protected:
  static void SetUpTestSuite() { rt::printer::ensureGuiApplication(); }

  OverviewPrints() {
    rt::db::closeAll();
    gendata::generate(root_.path(), {scale()});
    std::ofstream(root_.path() / "printer.conf") << "PDF=" << folder_.string() << "\n";
    loadSettings({{"F10", "LPTA"}});
  }

  // Prints the list with the selection typed after the output choice, and
  // checks the PDF it leaves.
  void check(const char* name, void (*report)(), const std::function<void()>& selection) {
    SCOPED_TRACE(name);
    const std::size_t before = std::filesystem::exists(folder_) ? files() : 0;
    keys().type("2");
    selection();
    report();
    EXPECT_TRUE(keys().scriptDone());
    rt::db::closeAll();
    loadSettings();
    ASSERT_EQ(files(), before + 1);
    std::filesystem::path pdf;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      if (pdf.empty() || entry.path() > pdf) pdf = entry.path();
    const std::vector<Page> pages = pagesOf(pdf);
    ASSERT_FALSE(pages.empty());
    std::vector<std::string> faults;
    const auto fault = [&faults](int page, const std::string& what) {
      faults.push_back("page " + std::to_string(page) + ": " + what);
    };
    for (std::size_t number = 1; number <= pages.size(); ++number) {
      const Page& page = pages[number - 1];
      for (std::size_t i = 0; i < page.words.size(); ++i) {
        const Word& word = page.words[i];
        if (word.xMin < 0 || word.yMin < 0 || word.xMax > page.width || word.yMax > page.height)
          fault(number, "\"" + word.text + "\" leaves the page at " + std::to_string(word.xMax) + "," +
                            std::to_string(word.yMax));
        if (runTogether(word.text)) fault(number, "\"" + word.text + "\" runs values together");
        for (std::size_t j = i + 1; j < page.words.size(); ++j)
          if (overlap(word, page.words[j]))
            fault(number, "\"" + word.text + "\" covers \"" + page.words[j].text + "\"");
      }
    }
    std::string shown;
    for (std::size_t i = 0; i < faults.size() && i < 12; ++i) shown += faults[i] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults in " << pages.size() << " pages, the first:\n" << shown;
  }

  std::size_t files() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_), {}));
  }

  // Enter pressed once the prompt is read, not with the answer before it.
  void enter(int times = 1) { keys().hesitate().press(key::Enter, times); }

  std::filesystem::path folder_ = root_.path() / "Ausdrucke";
  rt::printer::PrintersScope system_{std::make_shared<rt::printer::SystemPrinters>()};
};

TEST_F(OverviewPrints, EveryListStandsWholeOnItsPages) {
  check(
      "Kurz-Übersicht", [] { reports::DRBEST(); }, [&] { enter(); });
  check(
      "ab heute", [] { reports::DRAKTBE(); }, [&] { keys().type("   250"), enter(); });
  check(
      "Vers.-Anschreiben", [] { reports::DRVUEB(); }, [&] { enter(2); });
  check("Mindest-Bestand", reports::DRBLL, [] {});
  check("Adressen", reports::DRVADR, [&] { keys().type("99"), enter(); });
  check("Artikel", reports::DRART1, [&] { enter(); });
  check(
      "Umsatzstatistik", [] { reports::DRUMS(); }, [&] { enter(2), keys().type("j"); });
  check(
      "offene Beträge", [] { reports::DRUMS0(); }, [&] { enter(2), keys().type("j"); });
  check("Inventur", reports::DRARTIN, [&] { enter(); });
  check(
      "alle Bestattungen", [] { reports::DRGESAMT(); }, [&] { enter(3); });
  check("nach Friedhöfen", reports::DRFRIED, [&] {
    keys().type("Waldfriedhof");
    enter();
    keys().type("1");
    enter();
    keys().type("12");
    enter();
    keys().type("2023");
    enter();
  });
  check("offene Auslagen", reports::DROFF, [&] { enter(); });
}

}  // namespace
