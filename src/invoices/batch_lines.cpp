/*
 * Holds the line handlers and the two pickers of the supplier batch editor. Typed values, or a
 * record chosen from a list, end up in the current batch line. StapAend and StapArtSuch both write
 * through putLine, so their lines get the same fields and the statement code "3"; StapAufSuch only
 * supplies a case number. The pickers restore the caller's selected work area, while StapAend
 * leaves the batch area selected.
 */
#include <string>

#include "dialogs/delete_question.h"
#include "invoices/article_picker.h"
#include "invoices/line_values.h"
#include "invoices/supplier_batch.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"
#include "shell/settings.h"
#include "tables/article_key.h"
#include "tables/work_areas.h"

namespace invoices {

namespace {

using rt::db::WorkArea;

WorkArea& lines() { return rt::db::area(tables::kBatchLineArea); }
WorkArea& articles() { return rt::db::area(tables::kArticleArea); }

// A batch line is always a statement line of its case.
void putLine(WorkArea& line, double caseNumber, const rt::Value& kind, const rt::Value& vatKey,
             const rt::Value& article, const rt::Value& first, const rt::Value& second, const shell::MoneyPair& pair) {
  line.put("auftrnr", rt::Value(caseNumber));
  line.put("rn", rt::Value("3"));
  line.put("kennz", kind);
  line.put("mwst_schl", vatKey);
  line.put("zugr_z_st", article);
  line.put("bezeichf1", first);
  line.put("bezeichf2", second);
  putPair(line, pair);
  line.commit();
}

// The pickers' windows stand higher than the editors', over a list of 95 %.
ListPicker batchPicker() {
  ListPicker picker;
  picker.top = 10;
  picker.colour = 13;
  picker.listHeight = 95;
  return picker;
}

}  // namespace

void StapAend(const rt::Array& aRechPos) {
  const BatchRun& run = batchRun("StapAend");
  const double typedCase = entryNumber(aRechPos, 0);
  // A line typed without a case number takes the one in the editor's order field, so several
  // invoice lines of one case need the number only once.
  const double caseNumber = typedCase != 0 ? typedCase : val(run.typedOrder());
  const std::string typedNumber = tables::typedArticleKey(entryText(aRechPos, 1));
  const std::string typedFirst = entryText(aRechPos, 2);
  const std::string typedSecond = entryText(aRechPos, 3);
  const double typedAmount = entryNumber(aRechPos, 4);

  // An unknown number takes nothing from the register and keeps what was typed.
  const bool found = findArticle(typedNumber);
  // After a failed findArticle the register stands past its last article and its fields read
  // blank. That is why the texts below can be read from it without asking `found` again.
  const WorkArea& article = articles();
  rt::db::select(tables::kBatchLineArea);
  WorkArea& line = lines();
  const shell::MoneyPair pair =
      found && typedAmount == 0 ? articlePrices(article) : typedPair(line, typedAmount, "StapAend");
  // Typed lines get the fixed kind "2" and VAT key "0", whereas StapArtSuch copies both from the
  // article. Each text falls back on the register separately, so a typed first line can stand
  // beside the article's second.
  putLine(line, caseNumber, rt::Value("2"), rt::Value("0"), rt::Value(typedNumber),
          typedFirst.empty() ? article.get("bezf1") : rt::Value(typedFirst),
          typedSecond.empty() ? article.get("bezf2") : rt::Value(typedSecond), pair);
}

int StapEntf(const rt::Array& aRechPos) {
  static_cast<void>(batchRun("StapEntf"));
  // The result is turned round for the editor: a confirmed deletion returns 0, a refused one 1.
  return dialogs::confirmDelete(aRechPos) ? 0 : 1;
}

void StapArtSuch(std::string_view cAuf, QWidget* owner) {
  static_cast<void>(batchRun("StapArtSuch"));
  rt::db::SelectScope caller(rt::db::selected());
  articles().goTop();
  ListPicker picker = batchPicker();
  picker.title = articlePickerTitle();
  picker.columns = {fieldColumn("art_lei", "Art-Nr."), fieldColumn("bezf1", "Leistung (Zeile1)", 25),
                    fieldColumn("bezf2", "Leistung (Zeile2)", 10), moneyColumn(shell::var::v_p_s, "Preis")};
  // Nothing has been written up to here, so Esc leaves the batch as it was.
  if (!pickFromList(owner, picker)) return;

  rt::db::select(tables::kBatchLineArea);
  goToTargetLine(false);
  const WorkArea& article = articles();
  putLine(lines(), val(cAuf), article.get("ausg"), article.get("mwst_schl"), article.get("art_lei"),
          article.get("bezf1"), article.get("bezf2"), articlePrices(article));
}

void StapAufSuch(std::string_view cAuf, QWidget* owner) {
  const BatchRun& run = batchRun("StapAufSuch");
  rt::db::SelectScope caller(rt::db::selected());
  WorkArea& orders = rt::db::area(tables::kOrderLineArea);
  orders.goTop();
  ListPicker picker = batchPicker();
  picker.name = "orderPicker";
  picker.area = tables::kOrderLineArea;
  picker.title = "Aufstellung zu " + std::string(cAuf);
  picker.columns = orderLineColumns();
  picker.columns.push_back(readOnlyColumn("kennz", "K"));
  if (!pickFromList(owner, picker)) return;

  const double chosen = orders.get("auftrnr").num();
  WorkArea& line = lines();
  // Only a line without a case number takes the chosen one; a line already on case 4171 keeps it.
  // The order field below is set in both cases and so serves the lines typed next.
  if (!line.eof() && line.get("auftrnr").num() == 0) {
    line.put("auftrnr", rt::Value(chosen));
    line.commit();
  }
  if (run.orderNumber) run.orderNumber->setData(rt::formatNumber(chosen, 6, 0));
}

}  // namespace invoices
