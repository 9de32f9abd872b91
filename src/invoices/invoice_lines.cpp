/*
 * Writes chosen or typed articles into the scratch lines of the running invoice and keeps the
 * section totals in step. The handlers share one InvoiceRun and the current records of the article
 * and line areas, so the right record must be current before fields are copied. A handler that
 * overwrites a line takes its old amount out of the old section's sum, stores the new values, then
 * adds the amount read back. Typed numbers without an article pass from the change handler to the
 * picker.
 */
#include <string>

#include "dialogs/delete_question.h"
#include "invoices/article_picker.h"
#include "invoices/invoice_editor.h"
#include "invoices/line_values.h"
#include "invoices/order_lines.h"
#include "rt/core/error.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/money_pair.h"
#include "shell/settings.h"
#include "tables/article_key.h"
#include "tables/article_text.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace invoices {

namespace {

using rt::db::WorkArea;

WorkArea& lines() { return rt::db::area(tables::kScratchLineArea); }
WorkArea& articles() { return rt::db::area(tables::kArticleArea); }

}  // namespace

bool Rech3Such(std::string_view cAuf, std::string_view cArt, QWidget* owner, bool forChange) {
  InvoiceRun& run = invoiceRun("Rech3Such");
  rt::db::SelectScope caller(rt::db::selected());
  showArticle(std::string(cArt));
  ListPicker picker;
  picker.title = articlePickerTitle();
  picker.columns = {fieldColumn("art_lei", "Art-Nr."), articleTextColumn("Leistung", 40),
                    moneyColumn(shell::var::v_p_s, "Preis"), fieldColumn("kennz", "K")};
  picker.series = true;
  // Esc returns before a target line is sought, so lines, sums and the modified flag stay as they
  // were.
  if (!pickFromList(owner, picker)) return false;

  rt::db::select(tables::kScratchLineArea);
  goToTargetLine(forChange);
  WorkArea& line = lines();
  // Must come before the puts: they overwrite both the section and the amount that this
  // subtraction reads.
  run.sums.add(sectionOf(fieldText(line, "rn")), -leadingAmount(line));
  // The picker's choice is the record the article area now stands on.
  const WorkArea& article = articles();
  line.put("auftrnr", rt::Value(val(cAuf)));
  line.put("zeile", rt::Value(lineNumber(line.recNo())));
  line.put("kennz", article.get("ausg"));
  line.put("rn", rt::Value(articleSection(fieldText(article, "kennz"), fieldText(article, "art_lei"))));
  line.put("mwst_schl", article.get("mwst_schl"));
  line.put("zugr_z_st", article.get("art_lei"));
  line.put("bezeich", rt::Value(tables::articleText(article).first));
  putPair(line, articlePrices(article));
  line.commit();
  run.sums.add(sectionOf(fieldText(line, "rn")), leadingAmount(line));
  run.modified = true;
  run.showTotals();
  return true;
}

void Rech3Aend(const rt::Array& aRechPos, bool lNeuArt) {
  InvoiceRun& run = invoiceRun("Rech3Aend");
  // Set ahead of the early returns, so a call that writes no line marks the run too.
  run.modified = true;
  const std::string typedNumber = tables::typedArticleKey(entryText(aRechPos, 0));
  const std::string typedText = entryText(aRechPos, 1);
  const double typedAmount = entryNumber(aRechPos, 2);
  const std::string typedSection = entryText(aRechPos, 3);
  const std::string typedKind = entryText(aRechPos, 4);
  const std::string typedLine = entryText(aRechPos, 5);
  const double caseNumber = rt::db::area(tables::kCaseArea).get("auftrnr").num();

  const WorkArea& article = articles();
  // A failed search leaves the article area near the typed number, and the picker opens there:
  // 2000 leads to 2850 when nothing lies between.
  if (!findNearestArticle(typedNumber)) {
    // The picker alone decides what the line receives.
    pickForUnknownNumber("Rech3Aend", typedNumber, lNeuArt, run.declined, [&] {
      return Rech3Such(rt::formatNumber(caseNumber, 6, 0), fieldText(article, "art_lei"), run.dialog, true);
    });
    rt::db::select(tables::kScratchLineArea);
    return;
  }
  const std::string kind = fieldText(article, "ausg");
  rt::db::select(tables::kScratchLineArea);
  WorkArea& line = lines();
  if (val(typedSection) == 0 && rt::trim(kind).empty()) return;

  // A typed amount is in the leading currency and the other is derived. With DM leading, 100.00
  // typed over 1955.83 stores 100.00 and 51.13, and the section total goes from 1994.95 to 139.12.
  // A typed 0 takes the article's prices.
  const shell::MoneyPair pair =
      typedAmount == 0 || lNeuArt ? articlePrices(article) : typedPair(line, typedAmount, "Rech3Aend");
  run.sums.add(sectionOf(fieldText(line, "rn")), -leadingAmount(line));
  line.put("auftrnr", rt::Value(caseNumber));
  line.put("zeile", rt::Value(val(typedLine) > 0 ? typedLine : lineNumber(line.recNo())));
  line.put("kennz", rt::Value(val(typedKind) != 0 ? typedKind : kind));
  // The section comes from the article; the typed one counts only in the check above.
  line.put("rn", rt::Value(articleSection(fieldText(article, "kennz"), fieldText(article, "art_lei"))));
  line.put("mwst_schl", article.get("mwst_schl"));
  line.put("zugr_z_st", rt::Value(typedNumber));
  line.put("bezeich", rt::Value(typedText.empty() || lNeuArt ? tables::articleText(article).first : typedText));
  putPair(line, pair);
  line.commit();
  run.sums.add(sectionOf(fieldText(line, "rn")), leadingAmount(line));
  run.showTotals();
}

int Rech3Entf(const rt::Array& aRechPos) {
  InvoiceRun& run = invoiceRun("Rech3Entf");
  run.modified = true;
  if (!dialogs::confirmDelete(aRechPos)) return 1;
  // The line's stored amount leaves its sum, whatever was typed over it.
  const WorkArea& line = lines();
  run.sums.add(sectionOf(fieldText(line, "rn")), -leadingAmount(line));
  run.showTotals();
  if (run.dialog) run.dialog->postUserEvent();
  // The sum is already reduced, so the caller must now remove the line.
  return 0;
}

// A new line is blank with amount 0.00, so no total moves.
void Rech3Einfg() { invoiceRun("Rech3Einfg").modified = true; }

}  // namespace invoices
