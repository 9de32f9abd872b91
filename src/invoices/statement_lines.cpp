/*
 * Handles the lines of the cost statement in the scratch table: picking an article, taking over
 * typed values, deleting and inserting. The handlers share the StatementRun, whose running sum is
 * kept by differences: a line's stored amount is taken out before the line is rewritten, and its
 * new amount is added after. They also set the run's modified mark and refresh the totals shown.
 */
#include <string>

#include "dialogs/delete_question.h"
#include "invoices/article_picker.h"
#include "invoices/cost_statement.h"
#include "invoices/line_values.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "shell/settings.h"
#include "tables/article_key.h"
#include "tables/work_areas.h"

namespace invoices {

namespace {

using rt::db::WorkArea;

WorkArea& lines() { return rt::db::area(tables::kScratchLineArea); }
WorkArea& articles() { return rt::db::area(tables::kArticleArea); }

// Section code "3" marks a statement line, which counts in none of the invoice's totals.
void putStatementKeys(WorkArea& line, double caseNumber, const WorkArea& article) {
  line.put("auftrnr", rt::Value(caseNumber));
  line.put("rn", rt::Value("3"));
  line.put("kennz", article.get("ausg"));
}

// The line's new amount joins the statement sum, and the balance follows.
void putIn(StatementRun& run, const WorkArea& line) {
  // Must follow the write of the new amount, and the old one must already be out. With a sum of
  // 500 and a line going from 100 to 150, the caller leaves 400 and this makes it 550.
  run.statement = rt::toCents(run.statement + leadingAmount(line));
  run.showTotals();
}

}  // namespace

bool Rech5Such(std::string_view cAuf, std::string_view cArt, QWidget* owner, bool forChange) {
  StatementRun& run = statementRun("Rech5Such");
  // Gives the caller its selected area back on every way out, also when nothing is picked.
  rt::db::SelectScope caller(rt::db::selected());
  showArticle(std::string(cArt));
  ListPicker picker;
  picker.title = articlePickerTitle();
  picker.columns = {fieldColumn("art_lei", "Art-Nr."), fieldColumn("bezf1", "Leistung (Zeile1)", 25),
                    fieldColumn("bezf2", "Leistung (Zeile2)", 10), moneyColumn(shell::var::v_p_s, "Preis")};
  // Leaving here touches neither the line nor the sum, and the run is not marked as modified.
  if (!pickFromList(owner, picker)) return false;

  rt::db::select(tables::kScratchLineArea);
  goToTargetLine(forChange);
  WorkArea& line = lines();
  // Read before the puts below, which overwrite the amount in the same record.
  run.statement = rt::toCents(run.statement - leadingAmount(line));
  const WorkArea& article = articles();
  putStatementKeys(line, val(cAuf), article);
  line.put("zeile", rt::Value(lineNumber(line.recNo())));
  line.put("mwst_schl", article.get("mwst_schl"));
  line.put("zugr_z_st", article.get("art_lei"));
  line.put("bezeichf1", article.get("bezf1"));
  line.put("bezeichf2", article.get("bezf2"));
  putPair(line, articlePrices(article));
  line.commit();
  run.modified = true;
  putIn(run, line);
  return true;
}

// Takes the typed values of the current line into the table. With lNeuArt the article's texts and
// prices replace whatever was typed; otherwise typed entries win and the article fills in only
// what was left empty or zero.
void Rech5Aend(const rt::Array& aRechPos, bool lNeuArt) {
  StatementRun& run = statementRun("Rech5Aend");
  run.modified = true;
  const std::string typedNumber = tables::typedArticleKey(entryText(aRechPos, 0));
  const std::string typedFirst = entryText(aRechPos, 1);
  const std::string typedSecond = entryText(aRechPos, 2);
  const double typedAmount = entryNumber(aRechPos, 3);
  const std::string typedSection = entryText(aRechPos, 4);
  // Place 5 of the array is skipped; the line number is in place 6.
  const std::string typedLine = entryText(aRechPos, 6);
  const double caseNumber = rt::db::area(tables::kCaseArea).get("auftrnr").num();

  const WorkArea& article = articles();
  if (!findNearestArticle(typedNumber)) {
    // The picker alone decides what the line receives.
    pickForUnknownNumber("Rech5Aend", typedNumber, lNeuArt, run.declined, [&] {
      return Rech5Such(rt::formatNumber(caseNumber, 6, 0), fieldText(article, "art_lei"), run.dialog, true);
    });
    // Rech5Such restores the area selected before it, so the scratch area is selected here, as on
    // the normal way out.
    rt::db::select(tables::kScratchLineArea);
    return;
  }
  rt::db::select(tables::kScratchLineArea);
  WorkArea& line = lines();
  // A blank or zero section together with an article without "ausg" leaves line and sum as they
  // are, though the run already counts as modified.
  if (val(typedSection) == 0 && rt::trim(fieldText(article, "ausg")).empty()) return;

  const shell::MoneyPair pair =
      typedAmount == 0 || lNeuArt ? articlePrices(article) : typedPair(line, typedAmount, "Rech5Aend");
  const std::string vatKey = fieldText(article, "mwst_schl");
  run.statement = rt::toCents(run.statement - leadingAmount(line));
  putStatementKeys(line, caseNumber, article);
  // A typed number above 0 is kept as typed; an empty one or "0" gives way to the number made from
  // the record's position.
  line.put("zeile", rt::Value(val(typedLine) > 0 ? typedLine : lineNumber(line.recNo())));
  line.put("mwst_schl", rt::Value(rt::trim(vatKey).empty() ? "1" : vatKey));
  line.put("zugr_z_st", rt::Value(typedNumber));
  line.put("bezeichf1", typedFirst.empty() || lNeuArt ? article.get("bezf1") : rt::Value(typedFirst));
  line.put("bezeichf2", typedSecond.empty() || lNeuArt ? article.get("bezf2") : rt::Value(typedSecond));
  putPair(line, pair);
  line.commit();
  putIn(run, line);
}

// Answers 1 when the clerk declines and 0 when the deletion may go on. The record is not marked
// deleted here; only the sum is adjusted.
int Rech5Entf(const rt::Array& aRechPos) {
  StatementRun& run = statementRun("Rech5Entf");
  run.modified = true;
  if (!dialogs::confirmDelete(aRechPos)) return 1;
  // The line's stored amount leaves the sum, whatever was typed over it.
  run.statement = rt::toCents(run.statement - leadingAmount(lines()));
  run.showTotals();
  if (run.dialog) run.dialog->postUserEvent();
  return 0;
}

// An inserted line brings no amount yet, so the sum stays and only the modified mark is needed.
void Rech5Einfg() { statementRun("Rech5Einfg").modified = true; }

}  // namespace invoices
