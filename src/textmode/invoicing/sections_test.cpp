#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "invoiceprint/invoiceprint.h"
#include "rt/console/options.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/record_lock.h"
#include "rt/db/settings.h"
#include "rt/db/workareas.h"
#include "tables/tables_testing.h"
#include "textmode/invoicing/internal/run.h"
#include "textmode/invoicing/internal/sections.h"
#include "textmode/invoicing/invoicing_testing.h"

namespace invoicing {
namespace {

using namespace rt::literals;

tables::Record line(const char* rn, const char* kind, const char* zeile, const char* article, double dm, double eur,
                    std::string_view text = "Zeile") {
  return {{"RN", rn},     {"KENNZ", kind},   {"ZEILE", zeile},    {"ZUGR_Z_ST", article}, {"BEZEICH", text},
          {"BETRAG", dm}, {"BETRAGEU", eur}, {"BEZEICHF1", text}, {"MWST_SCHL", "3"}};
}

class Sections : public testing::InvoicingTest {
 protected:
  void mixedCase() {
    addLines({line(" ", "2", " 2", "2850", 200, 102.26, "Grabstelle"),
              line(" ", "1", " 3", "1000", 1955.83, 1000, "Sarg"), line(" ", "1", " 1", "1500", 39.12, 20, "Blumen"),
              line("1", "1", " 1", "1500", 39.12, 20, "eins"), line("A", "2", " 1", "2850", 200, 102.26, "A"),
              line("2", "1", " 1", "1000", 1955.83, 1000, "Nachtrag"),
              line("3", "2", " 1", "2850", 200, 102.26, "Aufstellung")});
  }
  // As the invoice editor prepares case 4711, its section's lines held to
  // the end of the station.
  bool prepareInvoice() {
    settings();
    rt::memvars().set("prog", "3");
    auto* held = new EditorRun(Kind::Invoice);
    createTable(125);
    // As the editor prepares: its prompts act as soon as they are full.
    const rt::console::FullFieldsMoveOn commandsAct;
    console_.type(kCase);
    return prepare(*held);
  }
  std::vector<std::string> articles() {
    std::vector<std::string> all;
    for (const char* number : {"1000", "1500", "2850", "4000", "5001", "5002", "5003"})
      all.push_back(std::string(number) + " " + figures(number));
    return all;
  }
};

TEST_F(Sections, EachEditorStoresItsSectionAloneRenumberedAndBookingInSumNothing) {
  struct Case {
    const char* routine;
    const char* prog;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"PRRECH",
       "3",
       {" |1| 1|1500|Blumen|39.12/20.00", " |1| 2|1000|Sarg|1955.83/1000.00", " |2| 3|2850|Grabstelle|200.00/102.26",
        "1|1| 1|1500|eins|39.12/20.00", "2|1| 1|1000|Nachtrag|1955.83/1000.00", "3|2| 1|2850|Aufstellung|200.00/102.26",
        "A|2| 1|2850|A|200.00/102.26"}},
      {"PRRECH",
       "4",
       {" |2| 2|2850|Grabstelle|200.00/102.26", " |1| 3|1000|Sarg|1955.83/1000.00", " |1| 1|1500|Blumen|39.12/20.00",
        "1|1| 1|1500|eins|39.12/20.00", "2|1| 1|1000|Nachtrag|1955.83/1000.00", "3|2| 1|2850|Aufstellung|200.00/102.26",
        "A|2| 1|2850|A|200.00/102.26"}},
      {"PRRECH2",
       "5",
       {" |2| 2|2850|Grabstelle|200.00/102.26", " |1| 3|1000|Sarg|1955.83/1000.00", " |1| 1|1500|Blumen|39.12/20.00",
        "1|1| 1|1500|eins|39.12/20.00", "2|1| 1|1000|Nachtrag|1955.83/1000.00", "3|2| 1|2850|Aufstellung|200.00/102.26",
        "A|2| 1|2850|A|200.00/102.26"}},
  };
  for (const Case& c : cases) {
    emptyTable("auftr");
    emptyTable("tauftr");
    mixedCase();
    const std::vector<std::string> before = articles();
    runMenu(c.routine, c.prog, std::string(kCase) + "ende\r");
    std::vector<std::string> rows = sectionRows();
    // The index keeps equal keys in the order they were appended; compare by key.
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> expected = c.rows;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected) << c.prog;
    EXPECT_EQ(articles(), before) << c.prog;
    const int stored = c.prog == std::string("3") ? 3 : 1;
    EXPECT_EQ(recordsIn("tauftr"), 3 * stored) << c.prog;
  }
}

// Stored by "ende", after a line was deleted or not, with no print, by any of
// the editors, the case's totals are the sums of its stored lines: I, II, and
// III and the disbursements in the other currency's fields, each change
// tracked.
TEST_F(Sections, TheCasesTotalsFollowTheLinesAtEveryStore) {
  struct Case {
    const char* routine;
    const char* prog;
    const char* keys;
    std::vector<std::string> totals;  // rechbtr1eu (I), rechbtr2eu (II), rechbetr1 (III), rechbetr2 (disbursements)
  };
  const std::vector<std::string> asStored = {"1142.26", "1000.00", "102.26", "102.26"};
  const Case cases[] = {
      {"PRRECH", "3", "ende\r", asStored},
      {"PRRECH", "3", "l\r3\rende\r", {"1040.00", "1000.00", "102.26", "102.26"}},
      {"PRRECH", "4", "ende\r", asStored},
      {"PRRECH2", "5", "ende\r", asStored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prog) + " " + c.keys);
    emptyTable("auftr");
    emptyTable("tauftr");
    emptyTable("tbest");
    mixedCase();
    setFields("best", {{"RECHBETR1", 9.99}, {"RECHBTR1EU", 5146.56}, {"RECHBETR2", 9.99}, {"RECHBTR2EU", 5146.56}});
    runMenu(c.routine, c.prog, std::string(kCase) + c.keys);
    EXPECT_TRUE(console_.scriptDone());
    openCase();
    EXPECT_EQ((std::vector<std::string>{caseField("rechbtr1eu"), caseField("rechbtr2eu"), caseField("rechbetr1"),
                                        caseField("rechbetr2")}),
              c.totals);
    rt::db::closeAll();
    EXPECT_EQ(recordsIn("tbest"), 3);
  }
}

// After the text-mode invoice stored its lines, the statement bills each
// section with what its stored lines make.
TEST_F(Sections, TheStatementBillsWhatTheTextModeInvoiceStored) {
  mixedCase();
  setFields("best", {{"RECHBETR1", 2194.95}, {"RECHBTR1EU", 5146.56}, {"RECHBETR2", 9.99}, {"RECHBTR2EU", 5146.56}});
  runMenu("PRRECH", "3", std::string(kCase) + "ende\r");
  EXPECT_TRUE(console_.scriptDone());
  rt::db::closeAll();
  settings();
  openCase();
  invoiceprint::Rechdr2uni("  4711", "K", "15.03.2024", 1);
  EXPECT_EQ((std::vector<std::string>{at(20, 67), at(21, 67), at(22, 67), at(26, 67), at(28, 67)}),
            (std::vector<std::string>{" 1142.26", " 1000.00", "  102.26", "  102.26", " 2346.78"}));
  EXPECT_EQ(caseField("rechbetr1"), "102.26");
}

// Typed from the left the number finds its case; an unknown one is said
// until the next number is asked.
TEST_F(Sections, TheCaseIsFoundHoweverItsNumberIsTyped) {
  mixedCase();
  std::string told, asked;
  console_.type("4799\r").look([&] { told = shown(8); }).hesitate().press(rt::console::key::Enter);
  console_.look([&] { asked = shown(8); }).type("4711\rj").type("ende\r");
  runMenu("PRRECH", "3", "");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_NE(told.find("Auftrags-Nr nicht vorhanden"), std::string::npos) << told;
  EXPECT_EQ(asked.find("nicht vorhanden"), std::string::npos) << asked;
  EXPECT_EQ(recordsIn("tauftr"), 9) << "the case's three lines loaded and stored";
}

// Reopened and stored, a line keeps what its entry does not set: the paid
// mark of a bought-in line, the other form's texts, the posted and new marks,
// ttmm; also when an inserted line moved it down, or when it was entered
// again in its place ("ä").
TEST_F(Sections, WhatTheEntryDoesNotSetIsStoredAsTheLoadedLineHadIt) {
  using Texts = std::vector<std::string>;
  const std::pair<const char*, Texts> edits[] = {{"e\r1\r1000\rj", {"1500", "1000", "2850"}},
                                                 {"ä\r2\r\rj", {"1500", "2850"}}};
  for (const auto& [routine, prog, rn] : {std::tuple{"PRRECH", "3", " "}, std::tuple{"PRRECH2", "5", "3"}}) {
    for (const auto& [keys, articles] : edits) {
      emptyTable("auftr");
      tables::Record boughtIn = line(rn, "2", " 1", "2850", 200, 102.26, "Grabstelle");
      for (auto& [field, value] : boughtIn)
        if (field == "BEZEICHF1") value = rt::Value("Grab bezahlt");
      boughtIn.insert(boughtIn.end(), {{"KZBEZ", "b"}, {"GEBUCHT", "x"}, {"NEU", "n"}, {"TTMM", "1503"}});
      addLines({boughtIn, line(rn, "1", " 1", "1500", 39.12, 20, "Blumen")});
      runMenu(routine, prog, std::string(kCase) + keys + "ende\r");
      // The lines stored, after the two the load removed; the bought-in one last.
      const auto stored = [&](const char* field) {
        const std::vector<std::string> all = column("auftr", field);
        return Texts(all.end() - static_cast<std::ptrdiff_t>(articles.size()), all.end());
      };
      const auto onlyLast = [&](const char* text) {
        Texts texts(articles.size() - 1);
        texts.emplace_back(text);
        return texts;
      };
      const std::string name = std::string(prog) + " " + keys;
      EXPECT_EQ(stored("ZUGR_Z_ST"), articles) << name;
      EXPECT_EQ(stored("KZBEZ"), onlyLast("b")) << name;
      EXPECT_EQ(stored("GEBUCHT"), onlyLast("x")) << name;
      EXPECT_EQ(stored("NEU"), onlyLast("n")) << name;
      EXPECT_EQ(stored("TTMM"), onlyLast("1503")) << name;
      EXPECT_EQ(stored("BEZEICH").back(), "Grabstelle") << name;
      EXPECT_EQ(stored("BEZEICHF1").back(), "Grab bezahlt") << name;
    }
  }
}

TEST_F(Sections, StoringBooksTheSaleAndTheLinkedArticlesOfAnInvoiceOnly) {
  struct Case {
    const char* routine;
    const char* prog;
    const char* mark;
    std::vector<int> linkedTaken;
  };
  const Case cases[] = {
      {"PRRECH", "3", "OA", {0, 0, 0}}, {"PRRECH", "3", "GE", {1, 0, 0}},  {"PRRECH", "3", "GK", {1, 1, 1}},
      {"PRRECH", "3", "  ", {1, 1, 1}}, {"PRRECH2", "5", "GK", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    setFields("best", {{"KZOFFGE", c.mark}});
    const std::string coffin = figures("4000");
    std::vector<std::string> linked;
    for (const char* number : {"5001", "5002", "5003"}) linked.push_back(figures(number));
    runMenu(c.routine, c.prog, std::string(kCase) + "4000\rjende\r");
    for (std::size_t n = 0; n < 3; ++n)
      EXPECT_EQ(std::stoi(figures(std::to_string(5001 + n))), std::stoi(linked[n]) - c.linkedTaken[n])
          << c.mark << " " << n;
    EXPECT_NE(figures("4000"), coffin) << c.mark;
  }
  EXPECT_EQ(figures("4000"), "5|5|4000.00|2045.15");
  EXPECT_EQ(figures("5001"), "7|3|0.00|0.00");
}

TEST_F(Sections, AnArticleWithoutBlanketTakesNoLinkedArticle) {
  setFields("art", {{"PRKLEID", "5002"}});
  runMenu("PRRECH", "3", std::string(kCase) + "1000\rjende\r");
  EXPECT_EQ(figures("1000"), "9|1|1955.83|1000.00");
  EXPECT_EQ(figures("5002"), "10|0|0.00|0.00");
}

TEST_F(Sections, ASectionOfMoreThan27LinesIsRefusedUnread) {
  std::vector<tables::Record> rows;
  for (int n = 1; n <= 28; ++n) rows.push_back(line(" ", "1", "  ", "1000", 1955.83, 1000));
  addLines(rows);
  std::string said;
  console_.type(kCase);
  console_.look([&] { said = shown(16); });
  // The first Enter goes with the case's "j"; the refusal is read before the next.
  console_.type("\r").hesitate().type("\r!\r");
  runMenu("PRRECH", "3", "");
  EXPECT_EQ(said, "║                  Auftrag 4711: 28 Zeilen, höchstens 27.                      ║");
  EXPECT_EQ(sectionRows().size(), 28u);
  EXPECT_EQ(figures("1000"), "10|0|0.00|0.00");
  EXPECT_EQ(recordsIn("tauftr"), 0);
}

// Both stations found the section empty, so neither held a line.
TEST_F(Sections, LinesAnotherStationStoredMeanwhileAreReplacedOnlyWhenTheUserSaysSo) {
  struct Case {
    const char* answer;
    std::vector<std::string> rows;
    const char* told;  // what the user is told before a pause, if anything
  };
  const Case cases[] = {
      {"j", {" |1| 1|1000|Sarg Eiche|1955.83/1000.00"}, ""},
      {"n",
       {" |1| 1|1500|Blumen|39.12/20.00"},
       "ende  Rechnung nicht gespeichert: die Zeilen der anderen Station bleiben."},
  };
  for (const Case& c : cases) {
    emptyTable("auftr");
    std::string asked;
    console_.type(kCase).look([this] {
      const tables::testing::OtherStation storing([this] {
        rt::db::closeAll();
        addLines({line(" ", "1", " 1", "1500", 39.12, 20, "Blumen")});
        return true;
      });
    });
    std::string told;
    console_.type("1000\rjende\r").look([&] { asked = shown(22); }).hesitate().type(c.answer);
    // The first Enter goes with the answer; what is told is read before the next.
    if (*c.told) console_.look([&] { told = shown(22); }).type("\r").hesitate().type("\r");
    runMenu("PRRECH", "3", "");
    EXPECT_EQ(asked, "ende  Rechnung inzwischen an anderer Station gespeichert! Ersetzen? (j/n)") << c.answer;
    EXPECT_EQ(told, c.told) << c.answer;
    EXPECT_EQ(sectionRows(), c.rows) << c.answer;
  }
}

// A second station is asked, told which line the first one's editor holds
// and what it does there.
TEST_F(Sections, AnEditorEndedAfterLoadingLosesNothingAndASecondStationIsAsked) {
  mixedCase();
  const std::vector<std::string> rows = sectionRows();
  const std::vector<std::string> before = articles();
  {
    // PC2's editor names what it does in its lock list.
    tables::testing::OtherStation editing([this] {
      rt::db::listHeldRecords();
      rt::db::setStationName("PC2");
      return prepareInvoice();
    });
    ASSERT_TRUE(editing.holding());
    std::vector<std::vector<std::string>> asked;
    const auto question = [&] {
      asked.emplace_back();
      for (int row = 16; row <= 18; ++row) {
        std::string line = shown(row);
        for (std::size_t frame; (frame = line.find("║")) != std::string::npos;)
          line.erase(frame, std::string("║").size());
        asked.back().push_back(rt::trim(line));
      }
    };
    console_.type(kCase);
    console_.look(question);
    console_.type("j");
    console_.look(question);
    console_.type("n!\r");
    runMenu("PRRECH", "3", "");
    EXPECT_EQ(asked,
              std::vector<std::vector<std::string>>(2, {"Rechnung wird schon bearbeitet! Nochmal?",
                                                        "Satz 3 zu Auftrag 4711 in AUFTR.DBF ist an der Station PC2",
                                                        "(1.3 Rechnung-Eigenleistungen-1: Auftrag 4711) gesperrt."}));
    EXPECT_EQ(sectionRows(), rows);
  }
  EXPECT_EQ(sectionRows(), rows);
  EXPECT_EQ(articles(), before);
  EXPECT_EQ(recordsIn("tauftr"), 0);
}

// A station waiting for a line the editor holds learns from the editor's lock
// list what it does there: the invoice of which case.
TEST_F(Sections, TheEditorHoldingTheLinesNamesTheInvoiceAndItsCase) {
  mixedCase();
  tables::testing::OtherStation editing([this] {
    rt::db::listHeldRecords();
    rt::db::setStationName("PC2");
    return prepareInvoice();
  });
  ASSERT_TRUE(editing.holding());
  rt::db::WorkArea& lines = rt::db::area(rt::db::freeArea());
  ASSERT_TRUE(lines.use("C:\\QIRA\\auftr", {.alias = "ZEILEN"}));
  for (lines.goTop(); !lines.eof() && lines.get("RN").text() != " "; lines.skip()) {
  }
  ASSERT_FALSE(lines.eof());
  const std::optional<rt::db::RecordHolder> holder = rt::db::recordHolder(lines.path(), lines.recNo());
  ASSERT_TRUE(holder.has_value());
  EXPECT_EQ(holder->station, "PC2");
  EXPECT_EQ(holder->activity, "1.3 Rechnung-Eigenleistungen-1: Auftrag 4711");
  lines.close();
}

}  // namespace
}  // namespace invoicing
