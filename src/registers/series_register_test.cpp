/*
 * Tests the series register from its handlers up to the whole window, against a serie of three
 * lines and the fixture's five articles. Handler tests make a SeriesCopy themselves and call
 * SerieAend, SerieSuch or Seriendruck directly. Window tests go through run(), which plays key
 * presses into the register and prepared answers into the boxes it opens, and then read serie back
 * from disk. Tests that store also check what other workstations, a cut write or a second register
 * of the same station would meet.
 */
#include <gtest/gtest.h>

#include <map>

#include <QApplication>
#include <algorithm>

#include "dialogs/register_dialog.h"
#include "print/print.h"
#include "registers/internal/handlers.h"
#include "registers/internal/series_copy.h"
#include "registers/registers.h"
#include "registers/registers_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/store_testing.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"
#include "rt/gui/gui_testing.h"
#include "tables/tables.h"
#include "tables/tables_testing.h"

namespace registers {
namespace {

using namespace rt::gui;
using namespace rt::gui::testing;
using namespace rt::literals;
using dialogs::RegisterDialog;
using rt::Value;

// A series of three lines (10: 2000, 20: 2100, 30: 3000) in serie.
class SeriesTest : public testing::RegistersTest {
 protected:
  SeriesTest() {
    // Gives both prices fixed values, 1.00 DM and 2.00 EUR, that do not convert into each other,
    // so a side left alone can be told from a converted one.
    const auto line = [](double number, const char* article, const char* text) {
      return tables::Record{{"ZEILE", number}, {"ART", article}, {"B1", text}, {"VK_PR", 1.0}, {"VK_PREU", 2.0}};
    };
    append("serie", {line(10, "2000", "Kerzen"), line(20, "2100", "Sarg"), line(30, "3000", "Anzeige")});
  }
  static rt::db::WorkArea& copy() { return rt::db::area(tables::kSeriesCopyArea); }
  // The line numbers of serie, sorted.
  std::vector<std::string> series() {
    // Sorted because the order of the records changes once a line has been deleted and appended
    // again.
    std::vector<std::string> numbers = column("serie", "zeile");
    std::sort(numbers.begin(), numbers.end());
    return numbers;
  }
  std::vector<std::string> scratchFiles() {
    std::vector<std::string> found;
    for (const std::string& file : files())
      if (file.starts_with("se8")) found.push_back(file);
    return found;
  }
  // Runs the register; the step gets its window.
  void run(const std::function<void(RegisterDialog&)>& step, const std::function<void(DialogScript&)>& more = {}) {
    // The script meets the windows in the order of its entries: first the register, then those
    // that `more` adds for boxes opened from within it.
    DialogScript script;
    script.then("registerDialog", [&](QWidget& window) { step(static_cast<RegisterDialog&>(window)); });
    if (more) more(script);
    EXPECT_TRUE(SerienEingabe(nullptr));
    // An answer left over means that an expected box never came.
    EXPECT_TRUE(script.done());
    // Holds for each way out of the register. The front() behind it is evaluated only on failure,
    // so never on an empty list.
    EXPECT_TRUE(scratchFiles().empty()) << scratchFiles().front();
  }
  static void answer(DialogScript& script, Answer answer) {
    script.then("messageBox", [answer](QWidget& box) {
      click(*find(box, answer == Answer::Yes ? "yes" : answer == Answer::No ? "no" : "cancel"));
    });
  }
};

TEST_F(SeriesTest, TheChangeHandlerCompletesTheLineFromTheArticle) {
  // Only the copy is needed here: SerieAend works on its area, without a window.
  SeriesCopy scratch;
  const struct {
    const char* leading;
    double factor;
    rt::Array typed;
    std::vector<std::string> stored;  // zeile, art, b1, bezf1, vk_pr, vk_preu
  } cases[] = {
      {"E",
       1.95583,
       {Value(5), Value("2000"), Value(""), Value(""), Value(0)},
       {"5", "2000", "Kerzen", "Auf Kerzen", "19.56", "10.00"}},
      {"D",
       2,
       {Value(5), Value("2000"), Value("eigen"), Value(""), Value(100)},
       {"5", "2000", "eigen", "Auf Kerzen", "100.00", "50.00"}},
      {"D",
       1.95583,
       {Value(5), Value("2000"), Value("eigen"), Value("zwei"), Value(100)},
       {"5", "2000", "eigen", "zwei", "100.00", "51.13"}},
      // 3.93 DM are 2.01 EUR, though the line's 2.00 lies within a cent of it.
      {"D",
       1.95583,
       {Value(5), Value("2000"), Value(""), Value(""), Value(3.93)},
       {"5", "2000", "Kerzen", "Auf Kerzen", "3.93", "2.01"}},
      {"E",
       1.95583,
       {Value(5), Value("2000"), Value(""), Value(""), Value(0.51)},
       {"5", "2000", "Kerzen", "Auf Kerzen", "1.00", "0.51"}},
      // A factor of 0 converts nothing: the other side keeps the line's 2.00.
      {"D",
       0,
       {Value(5), Value("2000"), Value(""), Value(""), Value(100)},
       {"5", "2000", "Kerzen", "Auf Kerzen", "100.00", "2.00"}},
      // An article not in the register: nothing written here, the panel stores what was typed.
      {"E",
       1.95583,
       {Value(7), Value("9999"), Value("frei"), Value(""), Value(30)},
       {"10", "2000", "Kerzen", "", "1.00", "2.00"}},
  };
  // The cases share one copy, so each first puts the line back to its starting values.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.leading) + " " + std::to_string(c.factor));
    leadingCurrency(c.leading);
    rt::memvars().set("xfaktor", Value(c.factor));
    // The first line in the index is the one under test: its number is 10 or 5, both below the 20
    // of the next.
    copy().goTop();
    ASSERT_TRUE(copy().lock());
    copy().put("vk_pr", Value(1.0));
    copy().put("vk_preu", Value(2.0));
    copy().put("b1", Value("Kerzen"));
    copy().put("bezf1", Value(""));
    // The article is not put back; the cases before the last one all store 2000, which the last
    // one expects to find untouched.
    copy().put("zeile", Value(10));
    copy().unlockAll();
    rt::memvars().set("cArt", Value(""));
    // A copy, because SerieAend writes the completed values back into the array it gets.
    rt::Array values = c.typed;
    SerieAend(values);
    copy().goTop();
    std::vector<std::string> stored;
    for (const char* field : {"zeile", "art", "b1", "bezf1", "vk_pr", "vk_preu"})
      stored.push_back(rt::trim(print::valueText(copy().get(field))));
    // Examples of the conversion: 100 DM at 1.95583 are 51.129, stored as 51.13 EUR, and 0.51 EUR
    // are 0.997, stored as 1.00 DM.
    EXPECT_EQ(stored, c.stored);
    // Holds for the unknown 9999 as well, where nothing was written to the line.
    EXPECT_EQ(rt::memvars().text("cArt"), c.typed[1].text());
  }
}

// F8 and Esc, "Ja" to the question, add nothing; a new line typed and stored is completed from its article.
TEST_F(SeriesTest, AnAbandonedNewLineAddsNothingAndAStoredOneIsCompleted) {
  run(
      [](RegisterDialog& dialog) {
        press(dialog, fKey(8));
        press(dialog, kEsc);
      },
      [](DialogScript& script) { answer(script, Answer::Yes); });
  EXPECT_EQ(series(), (std::vector<std::string>{"10", "20", "30"}));

  // F8 opens the new line, each Enter moves on from number to article, and F7 stores it, which
  // calls the change handler.
  run(
      [](RegisterDialog& dialog) {
        press(dialog, fKey(8));
        for (const char* typed : {"40", "2100"}) {
          type(dialog, typed);
          press(dialog, kEnter);
        }
        press(dialog, fKey(7));
        press(dialog, kEsc);
      },
      [](DialogScript& script) { answer(script, Answer::Yes); });
  EXPECT_EQ(series(), (std::vector<std::string>{"10", "20", "30", "40"}));
  // The fixture's own line for 2100 reads only "Sarg", so "Sarg Eiche" can have come from the
  // article alone.
  const std::vector<std::string> texts = column("serie", "b1");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Sarg Eiche"), texts.end())
      << "the article's text, put in by the change handler";
}

// An article number typed with a blank before or a point after is the
// article's: the line is completed from it and keeps it in its key form.
TEST_F(SeriesTest, ANewLinesArticleIsFoundHoweverItsNumberIsTyped) {
  // Line number to article number as typed. The lines are found again by the first, since the
  // second is stored in another form.
  const std::map<std::string, std::string> typed = {{"40", " 2100"}, {"50", "2100."}};
  run(
      [&typed](RegisterDialog& dialog) {
        for (const auto& [line, number] : typed) {
          press(dialog, fKey(8));
          for (const std::string& text : {line, number}) {
            type(dialog, text);
            press(dialog, kEnter);
          }
          // Stores each line before F8 opens the next; both are then kept by one Yes at the end.
          press(dialog, fKey(7));
        }
        press(dialog, kEsc);
      },
      [](DialogScript& script) { answer(script, Answer::Yes); });
  // The three columns are read in the same record order, so one index picks number, article and
  // text of the same line.
  const std::vector<std::string> lines = column("serie", "zeile");
  const std::vector<std::string> articles = column("serie", "art");
  const std::vector<std::string> texts = column("serie", "b1");
  for (const auto& [line, number] : typed) {
    const auto at = std::find(lines.begin(), lines.end(), line);
    ASSERT_NE(at, lines.end()) << number;
    const auto index = static_cast<std::size_t>(at - lines.begin());
    EXPECT_EQ(articles.at(index), "2100") << number;
    EXPECT_EQ(texts.at(index), "Sarg Eiche") << number;
  }
}

// Article 19999 is in none of the three lines, so its place in the result shows whether a line was
// filled, added or left alone.
TEST_F(SeriesTest, ThePickListFillsABlankLineOrAddsOne) {
  const struct {
    const char* name;
    const char* lineArticle;
    int key;
    std::vector<std::string> articles;
  } cases[] = {
      {"onto a line with an article", "2000", kEnter, {"2000", "2100", "3000", "19999"}},
      {"onto a blank line", "", kEnter, {"19999", "2100", "3000"}},
      {"Esc", "2000", kEsc, {"2000", "2100", "3000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for each case; it is never written back, so each case starts from the same three
    // lines.
    SeriesCopy scratch;
    copy().goTop();
    ASSERT_TRUE(copy().lock());
    copy().put("art", Value(c.lineArticle));
    copy().unlockAll();
    rt::db::area(tables::kArticleArea).goTop();
    DialogScript script;
    // The list opens at the number given to SerieSuch, so Enter at once takes 19999.
    script.then("articlePicker", [&](QWidget& picker) { press(picker, c.key); });
    SerieSuch("19999", nullptr);
    EXPECT_TRUE(script.done());
    std::vector<std::string> articles;
    // Record order instead of the index: the added line has number 0 and would come first by its
    // key, but it is the last record.
    copy().setOrder(0);
    for (copy().goTop(); !copy().eof(); copy().skip()) articles.push_back(rt::trim(copy().get("art").text()));
    EXPECT_EQ(articles, c.articles);
    // Four articles occur only in the case that appends a line.
    if (c.articles.size() == 4) {
      copy().goBottom();
      EXPECT_EQ(copy().get("zeile").num(), 0) << "a new line stays 0 until it is numbered";
      EXPECT_EQ(rt::trim(copy().get("b1").text()), "Blumen");
      // Both prices come straight from the article, 50 EUR and 97.79 DM.
      EXPECT_EQ(copy().get("vk_preu").num(), 50);
      EXPECT_EQ(copy().get("vk_pr").num(), 97.79);
    }
  }
}

// Each case deletes the first line and then leaves the register in another way. Only Esc asks
// whether to save, and only its No keeps the old series.
TEST_F(SeriesTest, TheEndWritesBackOnlyWhatWasKeptAndChanged) {
  const auto deleteFirst = [](RegisterDialog& dialog) { press(dialog, fKey(9)); };
  const struct {
    const char* name;
    std::function<void(RegisterDialog&)> close;
    std::optional<Answer> answer;
    std::vector<std::string> series;
  } cases[] = {
      {"Esc, Yes", [](RegisterDialog& dialog) { press(dialog, kEsc); }, Answer::Yes, {"20", "30"}},
      {"Esc, No", [](RegisterDialog& dialog) { press(dialog, kEsc); }, Answer::No, {"10", "20", "30"}},
      {"F10", [](RegisterDialog& dialog) { press(dialog, fKey(10)); }, std::nullopt, {"20", "30"}},
      {"the close box", [](RegisterDialog& dialog) { dialog.close(); }, std::nullopt, {"20", "30"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run(
        [&](RegisterDialog& dialog) {
          deleteFirst(dialog);
          c.close(dialog);
        },
        [&](DialogScript& script) {
          // The empty-line check asks first: the line has values.
          answer(script, Answer::Yes);
          // F10 and the close box get no second answer; a question there would find no entry in
          // the script.
          if (c.answer) answer(script, *c.answer);
        });
    EXPECT_EQ(series(), c.series);
    // The next case starts from the three lines again.
    if (c.series.size() == 2) {
      rt::db::WorkArea& table = rt::db::area(rt::db::freeArea());
      ASSERT_TRUE(table.use("C:\\QIRA\\serie"));
      // The line goes in behind 20 and 30, giving the record order 20, 30, 10.
      ASSERT_TRUE(table.appendBlank());
      table.put("zeile", Value(10));
      table.put("art", Value("2000"));
      table.close();
      tables::DBaufmachen("serie", "", "E");
      rt::db::current().createIndex("C:\\QIRA\\xserie", "str(zeile,4,0)");
      rt::db::current().close();
    }
  }

  // Esc, then Cancel: the register stays open with its changes.
  run(
      [&](RegisterDialog& dialog) {
        deleteFirst(dialog);
        press(dialog, kEsc);
        EXPECT_TRUE(dialog.isRunning());
        // Ends the register for good and saves the deletion without a further question.
        press(dialog, fKey(10));
      },
      [&](DialogScript& script) {
        answer(script, Answer::Yes);
        answer(script, Answer::Cancel);
      });
  EXPECT_EQ(series(), (std::vector<std::string>{"20", "30"}));
  // The index came along with the table.
  tables::DBaufmachen("serie", "xserie", "S");
  // The key is str(zeile,4,0), so 30 is sought with two blanks in front.
  EXPECT_TRUE(rt::db::current().seek(Value("  30")));
  // The deleted line was packed away, which leaves 20 as the first record and 30 as the second.
  EXPECT_EQ(rt::db::current().recNo(), 2u);
  rt::db::current().close();
}

// Esc asks even when nothing changed here, so that an answer typed ahead
// never lands in the menu behind; "Ja" then writes nothing.
TEST_F(SeriesTest, ARegisterThatChangedNothingWritesNothingAtYesAndLeavesWhatAnotherStationStored) {
  run(
      [&](RegisterDialog& dialog) {
        rt::db::WorkArea& table = rt::db::area(rt::db::freeArea());
        ASSERT_TRUE(table.use("C:\\QIRA\\serie"));
        table.openIndex("C:\\QIRA\\xserie");
        ASSERT_TRUE(table.appendBlank());
        table.put("zeile", Value(40));
        table.close();
        press(dialog, kEsc);
      },
      [](DialogScript& script) { answer(script, Answer::Yes); });
  EXPECT_EQ(series(), (std::vector<std::string>{"10", "20", "30", "40"}));
}

// A line typed over and not stored is a change: Esc asks, and "Ja" keeps it.
TEST_F(SeriesTest, EscAsksAboutALineTypedOverAndYesKeepsIt) {
  run(
      [](RegisterDialog& dialog) {
        // Typed into the field but not stored with F7: the text is still in the panel alone when
        // Esc comes.
        retype(dialog, *find<EntryField>(dialog.edit(), "b1"), "Kerzen klein");
        press(dialog, kEsc);
      },
      [](DialogScript& script) { answer(script, Answer::Yes); });
  const std::vector<std::string> texts = column("serie", "b1");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Kerzen klein"), texts.end());
}

// Cut before each write, the copy's own included: serie and its index hold the
// three old lines or the two new ones, never a table and an index that differ.
TEST_F(SeriesTest, AWriteBackCutAtAnyWriteLeavesTheOldSeriesOrTheNewWithItsIndex) {
  // Keeps the state of the drive, to which reset returns before the store is run again.
  keepDrive();
  rt::db::testing::CutStore run;
  run.tables = tables::testing::watched({"serie"});
  run.reset = [this] { restoreDrive(); };
  // The whole course from copying to replacing, so writes to the scratch files are cut as well.
  // Deleting the first line makes the new series two lines long and so distinct from the old.
  run.store = [] {
    SeriesCopy scratch;
    copy().goTop();
    copy().deleteRecord();
    EXPECT_TRUE(scratch.writeBack(nullptr));
  };
  // The observer is taken out while the writes are cut and put back afterwards, so that later
  // tests find it as it was.
  const rt::db::StoreTakenBackObserver told = rt::db::setStoreTakenBack({});
  // The lower bound keeps the test from passing when hardly a write took place.
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 5u);
  rt::db::setStoreTakenBack(told);
}

TEST_F(SeriesTest, TwoRegistersOfOneStationGetCopiesOfTheirOwn) {
  SeriesCopy first;
  const std::string firstName = first.name();
  // Both copies use the same work area, so the first is closed by hand; its files stay on disk
  // while `first` lives, which is why the second has to find other names.
  rt::db::area(tables::kSeriesCopyArea).close();
  SeriesCopy second;
  EXPECT_NE(second.name(), firstName);
  EXPECT_NE(second.indexName(), first.indexName());
  // Compared in lower case, so the test does not depend on how the scratch names are spelled.
  EXPECT_TRUE(rt::lower(firstName).starts_with("se8"));
  EXPECT_TRUE(rt::lower(second.indexName()).starts_with("se8x"));
}

TEST_F(SeriesTest, TheListPrintsTwentyEightLinesAPage) {
  rt::memvars().set("cLPT", Value("LPTA"));
  {
    rt::db::WorkArea& table = rt::db::area(rt::db::freeArea());
    ASSERT_TRUE(table.use("C:\\QIRA\\serie"));
    table.openIndex("C:\\QIRA\\xserie");
    // Adds 27 lines to the three of the fixture. The 30 lines fill one page with 28 and leave two
    // for the next.
    for (int line = 31; line <= 57; ++line) {
      ASSERT_TRUE(table.appendBlank());
      table.put("zeile", Value(line));
      table.put("art", Value("2000"));
      table.put("b1", Value("Sarg"));
    }
    // Closed before the copy is made, so the copy takes in all 30 lines.
    table.close();
  }
  SeriesCopy scratch;
  EXPECT_TRUE(Seriendruck(nullptr));
  ASSERT_EQ(printer_->documents().size(), 1u);
  const auto& pages = printer_->documents()[0].pages;
  ASSERT_EQ(pages.size(), 2u);
  const auto lineNumbers = [](const rt::printer::RecordingPrinter::Page& page) {
    int count = 0;
    // Line numbers are the two-character texts on the left of the page: they run from 10 to 57,
    // while the article numbers there have four digits.
    for (const auto& text : page.texts) count += text.at.x < 400 && rt::trim(text.text).size() == 2 ? 1 : 0;
    return count;
  };
  EXPECT_EQ(lineNumbers(pages[0]), 28);
  EXPECT_EQ(lineNumbers(pages[1]), 2);
  // Line number, article and text in columns 6, 11 and 18: a blank after a
  // four-digit line number.
  std::map<std::string, double> x;
  // emplace keeps the first place of a text that occurs more than once, as "2000" and "Sarg" do on
  // this page.
  for (const auto& text : pages[1].texts) x.emplace(rt::trim(text.text), text.at.x);
  // A ratio of distances does not depend on the printer's units: from column 6 to 11 are 5
  // columns, from 11 to 18 are 7.
  EXPECT_NEAR((x["2000"] - x["57"]) / (x["Sarg"] - x["2000"]), 5.0 / 7.0, 0.01);
  bool heading = false;
  // The heading ends with the leading currency, which is EUR in this fixture.
  for (const auto& text : pages[0].texts) heading |= rt::trimRight(text.text).ends_with("VK-Preis/EUR");
  EXPECT_TRUE(heading);
}

}  // namespace
}  // namespace registers
