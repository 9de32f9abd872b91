/*
 * Lists the articles that need reordering, two rows or more for each, with a rule between groups.
 * DRBLL() hands the class to runReport(), and the loop in Sheet calls the overrides: open()
 * prepares table and order, test() filters, and beforePage() and afterLines() share shownGroup_ to
 * detect a change of group. That detection relies on the scratch order, which sorts by KENNZ
 * first.
 */
#include <optional>
#include <string>

#include "print/print_state.h"
#include "reports/internal/formats.h"
#include "reports/internal/scratch_index.h"
#include "reports/internal/sheet.h"
#include "reports/reports.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/article_text.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace reports {

namespace {

using print::Sage;

// The articles whose stock has fallen to their minimum, by group, with the
// supplier under each.
class ReorderList : public Sheet {
 public:
  ReorderList() : Sheet("2.4  ", "Bestell-Liste") {}

 protected:
  rt::db::WorkArea& open() override {
    // DBaufmachen() is given no area, so the article area has to be selected before it.
    rt::db::select(tables::kArticleArea);
    tables::DBaufmachen("art", "", "S");
    order_.emplace(articles(), "xtemp1", "kennz + art_lei");
    articles().goTop();
    return articles();
  }

  Verdict test() override {
    // Stock equal to the minimum is listed: 5 against 5 appears, 6 against 5 is passed over.
    return articles().get("BESTAND").num() > articles().get("MIND_BEST").num() ? Verdict::Pass : Verdict::List;
  }

  void beforePage() override {
    if (!pages.firstPage() && articles().get("KENNZ").text() != shownGroup_) Sage(next(), 1, std::string(70, '-'));
  }

  void head(int page) override {
    print::writePageHead(
        {.title = "Bestell-Liste",
         .titleRule = 13,
         .heads = {{5, 1, "Kz"}, {5, 4, "Nr"}, {5, 12, "Bezeichnung"}, {5, 55, "Best"}, {5, 62, "Mind-Best"}},
         .ruleLength = 70},
        page);
  }

  void lines() override {
    const rt::db::WorkArea& article = articles();
    write(print::ListLine()
              .text(1, article.get("KENNZ").text())
              .text(4, article.get("ART_LEI").text())
              .text(12, tables::articleText(article).first)
              .figure(55, 4, article.get("BESTAND").num(), 0)
              .figure(62, 4, article.get("MIND_BEST").num(), 0));
    Sage(next(), 12, article.get("LIEF").text() + "  " + article.get("LIEFBEZ").text());
  }

  // Stored after the lines, so that beforePage() compares a later record with the group listed
  // last.
  void afterLines() override { shownGroup_ = articles().get("KENNZ").text(); }

 private:
  static rt::db::WorkArea& articles() { return rt::db::area(tables::kArticleArea); }

  std::string shownGroup_ = " ";
  // runReport() lists from a fresh copy at each try, and a copied ScratchOrder is empty, so every
  // try builds its own index in open().
  ScratchOrder order_;
};

}  // namespace

void DRBLL() { runReport<ReorderList>(); }

}  // namespace reports
