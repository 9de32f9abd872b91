#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "invoices/editor_dialog.h"
#include "invoices/invoices.h"
#include "invoices/invoices_testing.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/db.h"
#include "rt/expr/registry.h"
#include "rt/gui/gui.h"
#include "tables/work_areas.h"

namespace invoices {
namespace {

using rt::gui::fKey;
using rt::gui::kEnter;
using rt::gui::kEsc;

// What the line routines of the one-off invoice, the cost statement and the
// batch write into a blank line, from the article 6000 (own kind "2", no VAT
// key) or with an amount of 30 typed, while either currency leads.
class LineRoutinesTest : public testing::InvoiceTest {
 protected:
  LineRoutinesTest() {
    append("art", {{{"ART_LEI", "6000"},
                    {"AUSG", "2"},
                    {"BEZ", "Urnenkapsel"},
                    {"BEZF1", "Kapsel"},
                    {"BEZF2", "Urne"},
                    {"VK_PREIS", 97.79},
                    {"VK_PREISEU", 50}}});
    openCase();
  }

  // The line the editor stands on: "case|section|kind|line|VAT|article|text|text 1|text 2|DM/EUR".
  static std::string line() {
    const rt::db::WorkArea& lines = rt::db::current();
    std::string row = rt::trim(rt::formatNumber(lines.get("auftrnr").num(), 6, 0));
    for (const char* field : {"rn", "kennz", "zeile", "mwst_schl", "zugr_z_st", "bezeich", "bezeichf1", "bezeichf2"})
      row += "|" + rt::trim(lines.get(field).text());
    return row + "|" + rt::trim(rt::formatNumber(lines.get("betrag").num(), 10, 2)) + "/" +
           rt::trim(rt::formatNumber(lines.get("betrageu").num(), 10, 2));
  }

  static std::pair<std::string, std::function<void(QWidget&)>> taking6000() {
    return {"articlePicker", [](QWidget& picker) {
              EXPECT_TRUE(rt::db::area(tables::kArticleArea).seek(rt::Value("6000")));
              press(picker, fKey(10));
            }};
  }

  // Article 6000 with 30 typed as its amount, stored by the edit panel's save
  // button or, where `enter`, by Return in the article-number field.
  // 30 for article 6000, its number typed as `article`.
  static void type30(EditorDialog& editor, bool enter, const char* article) {
    retype(editor, rt::memvars().text("b_g") == "betrag" ? "betrag" : "betrageu", "30");
    retype(editor, "zugr_z_st", article);
    if (enter)
      press(editor, kEnter);
    else
      click(editor, "save");
  }
};

TEST_F(LineRoutinesTest, EachRoutineWritesItsOwnKeysAndTheAmountsInStep) {
  struct Row {
    const char* routine;
    const char* euroLeading;
    const char* dmLeading;
  };
  const Row rows[] = {
      {"rech4Such", "0|2|2|1||6000|Urnenkapsel|||97.79/50.00", "0|2|2|1||6000|Urnenkapsel|||97.79/50.00"},
      {"rech4Aend", "0|2|2|2||6000|Urnenkapsel|||58.67/30.00", "0|2|2|2||6000|Urnenkapsel|||30.00/15.34"},
      {"Rech5Such", "4711|3|2|1||6000||Kapsel|Urne|97.79/50.00", "4711|3|2|1||6000||Kapsel|Urne|97.79/50.00"},
      {"Rech5Aend", "4711|3|2|2|1|6000||Kapsel|Urne|58.67/30.00", "4711|3|2|2|1|6000||Kapsel|Urne|30.00/15.34"},
      {"StapArtSuch", "4711|3|2|||6000||Kapsel|Urne|97.79/50.00", "4711|3|2|||6000||Kapsel|Urne|97.79/50.00"},
      {"StapAend", "4711|3|2||0|6000||Kapsel|Urne|58.67/30.00", "4711|3|2||0|6000||Kapsel|Urne|30.00/15.34"},
  };
  // The article number typed in any form is the article's, and stored in its key form.
  const std::pair<bool, const char*> runs[] = {{false, "6000"}, {true, "6000"}, {false, " 6000"}, {true, "6000."}};
  for (const auto& run_ : runs) {
    const bool dm = run_.first;
    const char* const article = run_.second;
    SCOPED_TRACE(std::string(dm ? "DM " : "EUR ") + article);
    lead(dm);
    std::map<std::string, std::string> written;
    const auto pickThenType = [&](const char* picker, const char* change, bool enter) {
      return [&written, picker, change, enter, article](EditorDialog& editor) {
        click(editor, "search");
        written[picker] = line();
        goToLine(editor, 2);
        type30(editor, enter, article);
        written[change] = line();
        press(editor, kEsc);
      };
    };
    const Later pickAndLeave = {taking6000(), {"messageBox", choosing("no")}};
    EXPECT_TRUE(run(
        "oneOffInvoice", [] { return Rech4Eingabe("  4711", nullptr); }, pickThenType("rech4Such", "rech4Aend", false),
        pickAndLeave));
    EXPECT_TRUE(run(
        "costStatement", [] { return Rech5Eingabe("  4711", nullptr); }, pickThenType("Rech5Such", "Rech5Aend", false),
        pickAndLeave));
    EXPECT_TRUE(run(
        "supplierBatch", [] { return StapelEingabe(nullptr); }, pickThenType("StapArtSuch", "StapAend", true),
        pickAndLeave));
    for (const Row& row : rows) EXPECT_EQ(written[row.routine], dm ? row.dmLeading : row.euroLeading) << row.routine;
  }
}

// The case form calls the editors by name; their edit panels call the handlers by name.
TEST_F(LineRoutinesTest, TheEditorsAndTheirHandlersAreReachedByName) {
  const struct {
    const char* routine;
    std::vector<rt::Value> arguments;
    const char* window;
  } editors[] = {
      {"Rech4Eingabe", {rt::Value("  4711"), rt::Value()}, "oneOffInvoice"},
      {"Rech5Eingabe", {rt::Value("  4711"), rt::Value()}, "costStatement"},
      {"StapelEingabe", {rt::Value()}, "supplierBatch"},
  };
  for (const auto& e : editors) {
    std::vector<rt::Value> arguments = e.arguments;
    EXPECT_TRUE(run(
        e.window, [&] { return rt::expr::routines().call(e.routine, arguments).logical(); },
        [](EditorDialog& editor) { press(editor, kEsc); }, {{"messageBox", choosing("no")}}))
        << e.routine;
  }
  for (const char* handler :
       {"rech4Such", "rech4Aend", "rech4Entf", "rech4Einfg", "Rech5Such", "Rech5Aend", "Rech5Entf", "Rech5Einfg",
        "StapAend", "StapEntf", "StapEinfg", "StapArtSuch", "StapAufSuch"})
    EXPECT_TRUE(rt::expr::routines().has(handler)) << handler;
}

}  // namespace
}  // namespace invoices
