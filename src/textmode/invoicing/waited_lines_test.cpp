#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "invoices/editor_dialog.h"
#include "invoices/invoices.h"
#include "rt/console/options.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/db/record_lock.h"
#include "rt/gui/gui.h"
#include "rt/gui/gui_testing.h"
#include "tables/tables_testing.h"
#include "tables/work_areas.h"
#include "textmode/invoicing/internal/run.h"
#include "textmode/invoicing/internal/sections.h"
#include "textmode/invoicing/invoicing_testing.h"

namespace invoicing {
namespace {

using Rows = std::vector<std::string>;

tables::Record line(const char* rn, const char* kind, const char* zeile, const char* article, const char* text,
                    double dm, double eur) {
  return {{"RN", rn},        {"KENNZ", kind},     {"ZEILE", zeile}, {"ZUGR_Z_ST", article},
          {"BEZEICH", text}, {"BEZEICHF1", text}, {"BETRAG", dm},   {"BETRAGEU", eur}};
}

// Two lines of section " ", one of "2", a statement line and one of section III.
std::vector<tables::Record> caseLines() {
  return {line(" ", "1", " 1", "1000", "Sarg Eiche", 1955.83, 1000), line(" ", "1", " 2", "1500", "Blumen", 39.12, 20),
          line("2", "2", " 1", "2900", "Amt", 97.79, 50), line("3", "2", " 1", "2850", "Auslage", 200, 102.26),
          line("A", "2", " 1", "2850", "Grab", 200, 102.26)};
}

// A graphical editor waits at the question for a line that a text-mode editor
// at PC2 holds; PC2 ends with "ende", which deletes its section's lines and
// appends them anew, before the clerk answers.
class WaitedLines : public testing::InvoicingTest {
 protected:
  // PC2's text-mode editor of the section of `kind`, its lines held.
  std::unique_ptr<tables::testing::OtherStation> editingAt(Kind kind) {
    return std::make_unique<tables::testing::OtherStation>(
        [this, kind] {
          rt::db::listHeldRecords();
          rt::db::setStationName("PC2");
          settings();
          other_.emplace(kind);
          createTable(other_->statement() ? 133 : 125);
          const rt::console::FullFieldsMoveOn commandsAct;
          console_.type(kCase);
          return prepare(*other_);
        },
        [this] { return store(*other_); });
  }

  // The editor's lines up to the first blank one: "article|text|amount|section|kind|line".
  static Rows shownLines() {
    Rows rows;
    for (const std::string& row : scratchRows()) {
      if (row.starts_with("||")) break;
      rows.push_back(row);
    }
    return rows;
  }

  std::optional<EditorRun> other_;
};

// A graphical editor: its dialog's name, how it opens on case 4711, its text
// field and its question.
struct Editor {
  const char* name;
  bool (*open)();
  const char* textField;
  const char* question;
};

const Editor kInvoice{"invoiceEditor", [] { return invoices::Rech3Eingabe("  4711", nullptr); }, "bezeich",
                      "Rechnung wird schon bearbeitet! Nochmal?"};
const Editor kStatement{"costStatement", [] { return invoices::Rech5Eingabe("  4711", nullptr); }, "bezeichf1",
                        "Aufstellung wird schon bearbeitet! Nochmal?"};

TEST_F(WaitedLines, EachLiveLineIsLoadedOnceAndTheSaveWritesOverNoDeletedRecord) {
  const Rows invoiceLines = {"1000|Sarg Eiche|1000.00||1|1", "1500|Blumen|20.00||1|2", "2900|Amt|50.00|2|2|1",
                             "2850|Grab|102.26|A|2|1"};
  const Rows invoiceTotals = {" 1020.00", "   50.00", "  102.26", " 1172.26"};
  const struct {
    const char* name;
    Kind kind;
    const Editor& editor;
    Rows shown;
    Rows totals;
    Rows stored;
  } cases[] = {
      // Waited for at the first line, the case's lines walked again: each
      // shown once, its new record stored over, the deleted ones left as they were.
      {"invoice",
       Kind::Invoice,
       kInvoice,
       invoiceLines,
       invoiceTotals,
       {"-4711|1000|Sarg Eiche|1955.83/1000.00||1|1|", "-4711|1500|Blumen|39.12/20.00||1|2|",
        "4711|1000|Eiche|1955.83/1000.00||1|1|3", "4711|2850|Auslage|200.00/102.26|3|2|1|",
        "4711|1500|Blumen|39.12/20.00||1|2|", "4711|2900|Amt|97.79/50.00|2|2|3|",
        "4711|2850|Grab|200.00/102.26|A|2|4|"}},
      // Waited for after the lines of section " " were held: they are not taken twice.
      {"supplementary invoice",
       Kind::Supplement,
       kInvoice,
       invoiceLines,
       invoiceTotals,
       {"4711|1000|Eiche|1955.83/1000.00||1|1|3", "4711|1500|Blumen|39.12/20.00||1|2|",
        "-4711|2900|Amt|97.79/50.00|2|2|1|", "4711|2850|Auslage|200.00/102.26|3|2|1|",
        "4711|2900|Amt|97.79/50.00|2|2|3|", "4711|2850|Grab|200.00/102.26|A|2|4|"}},
      {"statement",
       Kind::Statement,
       kStatement,
       {"2850|Auslage|102.26|3|2|1"},
       {" 1020.00", "   50.00", "  102.26", " 1172.26", "     0.00", "  102.26", "  1274.52"},
       {"4711|1000|Sarg Eiche|1955.83/1000.00||1|1|", "4711|1500|Blumen|39.12/20.00||1|2|",
        "4711|2900|Amt|97.79/50.00|2|2|1|", "-4711|2850|Auslage|200.00/102.26|3|2|1|",
        "4711|2850|Grab|200.00/102.26|A|2|1|", "4711|2850|Eiche|200.00/102.26|3|2|1|3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rt::db::closeAll();
    emptyTable("auftr");
    emptyTable("tauftr");
    addLines(caseLines());
    std::unique_ptr<tables::testing::OtherStation> editing = editingAt(c.kind);
    ASSERT_TRUE(editing->holding());
    openCase();
    std::string said;
    Rows shown;
    Rows totalsShown;
    rt::gui::testing::DialogScript script;
    script.then("messageWindow", [&](QWidget& window) {
      said = told(window);
      editing.reset();
      press(window, rt::gui::kEnter);
    });
    script.then(c.editor.name, [&](QWidget& window) {
      auto& editor = static_cast<invoices::EditorDialog&>(window);
      shown = shownLines();
      totalsShown = totals(editor);
      retype(editor, c.editor.textField, "Eiche");
      press(editor, rt::gui::fKey(10));
    });
    EXPECT_TRUE(c.editor.open());
    EXPECT_TRUE(script.done());
    EXPECT_NE(said.find(c.editor.question), std::string::npos) << said;
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(totalsShown, c.totals);
    EXPECT_EQ(storedRows(c.editor.textField), c.stored);
    EXPECT_TRUE(rt::db::area(tables::kOrderLineArea).lockedRecords().empty());
  }
}

}  // namespace
}  // namespace invoicing
