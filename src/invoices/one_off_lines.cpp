/*
 * Fills, changes and deletes the lines of the running one-off invoice while keeping its totals in
 * step. Each routine fetches the run through oneOffRun and works on the current record of the
 * scratch table. A change follows a fixed order: takeOut subtracts the line as stored, the fields
 * are written, and putIn adds the line as it now stands and refreshes the display. The totals are
 * thus carried along and not summed anew, so a write outside that pair would leave them wrong.
 */
#include <string>

#include "dialogs/delete_question.h"
#include "invoices/article_picker.h"
#include "invoices/line_values.h"
#include "invoices/one_off_invoice.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "shell/settings.h"
#include "tables/article_key.h"
#include "tables/article_text.h"
#include "tables/work_areas.h"

namespace invoices {

namespace {

using rt::db::WorkArea;

WorkArea& lines() { return rt::db::area(tables::kScratchLineArea); }
WorkArea& articles() { return rt::db::area(tables::kArticleArea); }

// The line's amount leaves the total of its kind as it stands.
void takeOut(OneOffRun& run, const WorkArea& line) {
  run.sums.add(kindSection(fieldText(line, "kennz")), -leadingAmount(line));
}

void putIn(OneOffRun& run, const WorkArea& line) {
  // Reads kind and amount back from the record, so both must have been written by now.
  run.sums.add(kindSection(fieldText(line, "kennz")), leadingAmount(line));
  run.showTotals();
}

// What a line of a one-off invoice carries besides its texts and amounts.
void putLineKeys(WorkArea& line, const std::string& kind, const rt::Value& vatKey, const rt::Value& article) {
  line.put("auftrnr", rt::Value(0));
  line.put("kennz", rt::Value(kind));
  // The section code is derived from the kind in the same step, so the two cannot drift apart.
  line.put("rn", rt::Value(kindSectionCode(kind)));
  line.put("mwst_schl", vatKey);
  line.put("zugr_z_st", article);
}

}  // namespace

void rech4Such(std::string_view cArt, QWidget* owner) {
  OneOffRun& run = oneOffRun("rech4Such");
  rt::db::SelectScope caller(rt::db::selected());
  showArticle(std::string(cArt));
  ListPicker picker;
  picker.title = articlePickerTitle();
  picker.columns = {fieldColumn("art_lei", "Art-Nr."), articleTextColumn("Leistung (Zeile1)", 40),
                    moneyColumn(shell::var::v_p_s, "Preis"), fieldColumn("ausg", "K")};
  picker.series = true;
  // Esc leaves here, before a line or a total has changed.
  if (!pickFromList(owner, picker)) return;

  rt::db::select(tables::kScratchLineArea);
  WorkArea& line = lines();
  const rt::db::RecNo current = line.recNo();
  goToTargetLine(false);
  // Must follow the move, because it is the target line's old amount that is replaced.
  takeOut(run, line);
  if (line.recNo() != current) line.put("zeile", rt::Value(lineNumber(line.recNo())));
  const WorkArea& article = articles();
  putLineKeys(line, fieldText(article, "ausg"), article.get("mwst_schl"), article.get("art_lei"));
  line.put("bezeich", rt::Value(tables::articleText(article).first));
  putPair(line, articlePrices(article));
  putIn(run, line);
}

void rech4Aend(const rt::Array& aRechPos) {
  OneOffRun& run = oneOffRun("rech4Aend");
  const std::string typedNumber = tables::typedArticleKey(entryText(aRechPos, 0));
  const std::string typedText = entryText(aRechPos, 1);
  const double typedAmount = entryNumber(aRechPos, 2);
  const std::string typedKind = entryText(aRechPos, 3);
  const std::string typedLine = entryText(aRechPos, 4);

  // An unknown number takes nothing from the register: its fields read blank.
  const bool found = findArticle(typedNumber);
  const WorkArea& article = articles();
  const std::string articleKind = fieldText(article, "ausg");
  rt::db::select(tables::kScratchLineArea);
  WorkArea& line = lines();
  // A line becomes an invoice line only through an article or a kind it has already.
  if (val(typedKind) == 0 && rt::trim(articleKind).empty()) return;

  // Worked out before takeOut because typedPair can throw, and line and totals are then still
  // untouched. A known article with amount 0 gets its own prices: 2900 gives 97.79 DM and 50.00
  // EUR.
  const shell::MoneyPair pair =
      found && typedAmount == 0 ? articlePrices(article) : typedPair(line, typedAmount, "rech4Aend");
  takeOut(run, line);
  line.put("zeile", rt::Value(val(typedLine) > 0 ? typedLine : lineNumber(line.recNo())));
  // A kind other than 0 in the panel wins over the article's. A line of kind 1 changed to article
  // 2900 stays in Summe I, though its VAT key comes from the new article.
  putLineKeys(line, val(typedKind) != 0 ? typedKind : articleKind, article.get("mwst_schl"), rt::Value(typedNumber));
  // Typed text is kept; the article's text only fills in when nothing but blanks was entered.
  line.put("bezeich", rt::Value(found && rt::trim(typedText).empty() ? tables::articleText(article).first : typedText));
  putPair(line, pair);
  putIn(run, line);
}

int rech4Entf(const rt::Array& aRechPos) {
  OneOffRun& run = oneOffRun("rech4Entf");
  // A refusal returns before the totals are touched, since the line stays.
  if (!dialogs::confirmDelete(aRechPos)) return 1;
  // The line's stored amount leaves its total, whatever was typed over it.
  takeOut(run, lines());
  run.showTotals();
  if (run.dialog) run.dialog->postUserEvent();
  return 0;
}

}  // namespace invoices
