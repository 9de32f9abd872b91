/*
 * Lists stock receipts grouped by article and sets the quantity received against the article's
 * sales of the year. runReport drives the overrides: open() sorts the receipts, lines() prints one
 * and updates the running figures, beforePage() closes an article when the next record belongs to
 * another, and totals() closes the last. The grouping holds only while the scratch order keeps an
 * article's receipts together.
 */
#include <optional>
#include <string>

#include "print/print_state.h"
#include "reports/internal/formats.h"
#include "reports/internal/scratch_index.h"
#include "reports/internal/selection.h"
#include "reports/internal/sheet.h"
#include "reports/internal/value_names.h"
#include "reports/reports.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/article_text.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace reports {

namespace {

using print::Sage;

constexpr int kReceiptArea = 7;

// The stock receipts article by article, oldest first, each article closed
// with its receipts, its sales of the year and the stock they leave.
class StockReceipts : public Sheet {
 public:
  StockReceipts() : Sheet("8.1  ", "Drucken Lagerzugang / Jahres-Liste") {}

 protected:
  rt::db::WorkArea& open() override {
    openCaseSet("0000010", false);
    rt::db::select(kReceiptArea);
    tables::DBaufmachen("lzu", "", "S");
    // The article number leads the key, so beforePage() needs only a comparison with the previous
    // record; DtoS gives the date as year, month and day, which sorts by time.
    order_.emplace(receipts(), "xtemp7", "art_lei + DtoS(datum)");
    receipts().goTop();
    return receipts();
  }

  void beforePage() override {
    // article_ still holds the previous record's number, as lines() sets it later; before the
    // first page there is no article to close.
    if (pages.firstPage() || receipts().get("ART_LEI").text() == article_) return;
    closing();
    Sage(nextOnPage(), 1, std::string(78, '='));
    nextOnPage();
  }

  void head(int page) override {
    print::writePageHead({.title = "Lagerzugang / Jahres-Liste",
                          .titleRule = 26,
                          .heads = {{5, 1, "Art-Nr"},
                                    {5, 8, "Bezeichnung"},
                                    {5, 55, "Datum"},
                                    {5, 66, "Anz"},
                                    {5, 74, "EK-" + shell::settingText(var::w_g)}},
                          .ruleLength = 78},
                         page);
  }

  void lines() override {
    const rt::db::WorkArea& receipt = receipts();
    received_ += receipt.get("ANZ").num();
    article_ = receipt.get("ART_LEI").text();
    rt::db::WorkArea& articles = rt::db::area(tables::kArticleArea);
    articles.seek(rt::Value(article_), false);
    write(print::ListLine()
              .text(1, article_)
              .text(8, tables::articleText(articles).first)
              .fixed(55, receipt.get("DATUM"))
              .figure(66, 3, receipt.get("ANZ").num(), 0)
              .figure(72, 7, receipt.get(shell::settingText(var::e_p)).num()));
    // Replaced at each receipt, not added up, so closing() need not reset it.
    sold_ = articles.get("MGJAHR").num();
  }

  // With nothing listed the closing lines stand at the top of the page.
  void totals() override {
    if (article_.starts_with("    ")) pages.zei = 1;
    closing();
  }

 private:
  static rt::db::WorkArea& receipts() { return rt::db::area(kReceiptArea); }

  // Receipts of 5 and 3 against sales of 6 give 8, 6 and 2; received_ then starts again at 0 for
  // the next article.
  void closing() {
    closingLine(2, "Summe Lagerzugang", received_);
    closingLine(1, "Summe Jahres-Verkauf", sold_);
    closingLine(1, "Errechneter Bestand ( Lagerzug - J-Verk )", received_ - sold_);
    received_ = 0;
  }

  void closingLine(int step, const std::string& caption, double value) {
    writeOnPage(print::ListLine().text(1, caption).figure(64, 4, value, 0), step);
  }

  // Four blanks tell totals() that no receipt was listed.
  std::string article_ = "    ";
  double received_ = 0;
  double sold_ = 0;
  ScratchOrder order_;
};

}  // namespace

void DRLZU() { runReport<StockReceipts>(); }

}  // namespace reports
