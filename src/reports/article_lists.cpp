/*
 * Prints two lists of the articles, one with prices, quantities and turnover, the other with the
 * value of the stock. ArticleList asks for the group, sorts and filters the records and keeps the
 * sums, while the derived classes supply the head, the lines and the amount to be summed. For an
 * article listed, beforePage() first closes the previous group if the group has changed, then
 * lines() writes the article and afterLines() adds its amount. totals() closes the last group and
 * prints the sum of the list.
 */
#include <optional>
#include <string>

#include "print/print_state.h"
#include "reports/internal/scratch_index.h"
#include "reports/internal/sheet.h"
#include "reports/internal/value_names.h"
#include "reports/reports.h"
#include "rt/console/text_console.h"
#include "rt/core/collation.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/text_mode.h"
#include "tables/article_text.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace reports {

namespace {

using print::Sage;

// The supplier's code stands in its whole field; a designation that would
// touch it goes below.
constexpr int kSupplierWidth = 6;

// The articles of one group or all, by group and number, each group on pages
// of its own with its total, and the total of the list.
class ArticleList : public Sheet {
 protected:
  ArticleList(std::string_view unr, std::string_view prefix, int amountColumn, int amountWidth)
      : Sheet(unr, "Artikel-Liste "), prefix_(prefix), amountColumn_(amountColumn), amountWidth_(amountWidth) {}

  void select() override {
    Sage(17, 15, "    Artikel-Gruppe eingeben ( 9 = alle ) ");
    rt::console::console().addField(17, 57, shell::bindText(group_));
    rt::console::console().read();
    // The comparison with KENNZ is exact, so a group typed as "a" has to become "A" first.
    group_ = rt::upper(group_);
  }

  rt::db::WorkArea& open() override {
    rt::db::select(tables::kArticleArea);
    tables::DBaufmachen("art", "", "S");
    // Sorting by group first keeps the articles of a group together; beforePage() relies on that,
    // since it takes each change of KENNZ for the end of a group. The order is in place before
    // goTop(), so that reading starts at its first article.
    order_.emplace(articles(), prefix_, "kennz + art_lei");
    articles().goTop();
    return articles();
  }

  Verdict test() override {
    // A blank or "9" lists every group. Other articles are passed over rather than ending the
    // list, because the wanted group may still follow.
    return group_ == " " || group_ == "9" || articles().get("KENNZ").text() == group_ ? Verdict::List : Verdict::Pass;
  }

  // Every group after the first begins a page.
  void beforePage() override {
    // Before the first page no group has been written and shownGroup_ is still blank; without this
    // check a group total of zero would be printed ahead of the first article.
    if (pages.firstPage() || articles().get("KENNZ").text() == shownGroup_) return;
    // The total has to be written before newPage(), while the ended group's page is still the
    // current one.
    groupTotal();
    // Set just for the duration of newPage(), so that head() can tell a page begun for a new group
    // from any other.
    groupPage_ = true;
    newPage();
    groupPage_ = false;
  }

  void afterLines() override {
    // Rounding after each addition keeps binary fractions from piling up: 0.1 + 0.2 is held as
    // 0.30 and not as 0.30000000000000004.
    groupSum_ = rt::toCents(groupSum_ + amount());
    total_ = rt::toCents(total_ + amount());
    // Remembered after the lines are written, for beforePage() to compare with the next article's
    // group.
    shownGroup_ = articles().get("KENNZ").text();
  }

  // With nothing listed the totals stand at the top of the page.
  void totals() override {
    if (pages.firstPage()) pages.zei = 1;
    groupTotal();
    totalLine("Summe GES - ", total_);
  }

  // The amount that the lists sum: the turnover or the stock value.
  virtual double amount() const = 0;

  static rt::db::WorkArea& articles() { return rt::db::area(tables::kArticleArea); }
  // Takes the name of a setting, not of a field: the setting's text names the field that is read.
  static double money(std::string_view fieldName) { return articles().get(shell::settingText(fieldName)).num(); }

  bool groupPage_ = false;

 private:
  void groupTotal() {
    totalLine("Summe A/L - ", groupSum_);
    // The next group starts from zero again; total_ runs on over all groups.
    groupSum_ = 0;
  }

  void totalLine(const std::string& caption, double sum) {
    writeOnPage(
        print::ListLine().text(1, caption + shell::settingText(var::w_g)).figure(amountColumn_, amountWidth_, sum), 2);
  }

  std::string prefix_;
  int amountColumn_;
  int amountWidth_;
  std::string group_ = " ";
  std::string shownGroup_ = " ";
  double groupSum_ = 0;
  double total_ = 0;
  ScratchOrder order_;
};

// What an article costs and brings, and how many there are.
class ArticlesAndServices : public ArticleList {
 public:
  // The totals start at column 29 and are 9 wide, the turnover in lines() starts at 30 and is 8
  // wide. Both end at the same column (29 + 9 = 30 + 8), and the total has room for one more
  // digit. A change to one needs the same change to the other.
  ArticlesAndServices() : ArticleList("2.6  ", "xtemp3", 29, 9) {}

 protected:
  void head(int page) override {
    const std::string currency = shell::settingText(var::w_g);
    print::writePageHead({.title = "Artikel- und Leistungsliste",
                          .titleRule = 27,
                          .heads = {{5, 0, "G"},
                                    {5, 2, "Nr"},
                                    {5, 9, "Bezeichnung"},
                                    {5, 55, "Lief/Lief-Bez"},
                                    {6, 9, " EK-" + currency},
                                    {6, 17, " VK-" + currency},
                                    {6, 25, "MgJa"},
                                    {6, 30, "  Umsatz"},
                                    {6, 39, "Best"},
                                    {6, 44, "Mind"},
                                    {6, 55, "letz.Eingang"}},
                          .ruleRow = 7,
                          .ruleColumn = 0,
                          .ruleLength = 79},
                         page);
  }

  int headRows() const override { return 7; }

  void lines() override {
    const rt::db::WorkArea& article = articles();
    const std::string kind = article.get("AUSG").text();
    const tables::ArticleText text = tables::articleText(article, tables::TextFirst::OfItsGroup);
    write(print::ListLine()
              .text(0, article.get("KENNZ").text())
              .text(2, article.get("ART_LEI").text())
              .text(9, text.first)
              .text(55, article.get("LIEF").text(), kSupplierWidth)
              .text(61, article.get("LIEFBEZ").text()));
    // The second text gets a line of its own for the kinds 1 and 2, and is left out when its first
    // 20 characters are blank.
    if ((kind == "1" || kind == "2") && !text.second.starts_with(std::string(20, ' '))) Sage(next(), 9, text.second);
    write(print::ListLine()
              .figure(9, 7, money(var::e_p_s))
              .figure(17, 7, money(var::v_p_s))
              .figure(25, 4, article.get("MGJAHR").num(), 0)
              .figure(30, 8, money(var::u_z))
              .figure(39, 4, article.get("BESTAND").num(), 0)
              .figure(44, 4, article.get("MIND_BEST").num(), 0)
              .fixed(55, article.get("LEING")));
    Sage(next(), 0, std::string(79, '-'));
  }

  double amount() const override { return money(var::u_z); }
};

// What the stock is worth at its purchase prices.
class Inventory : public ArticleList {
 public:
  // Column 70 and width 8 are those of the value in lines(), so the totals stand right below it.
  Inventory() : ArticleList("2.9  ", "xtemp4", 70, 8) {}

 protected:
  void head(int page) override {
    const std::string currency = shell::settingText(var::w_g);
    print::writePageHead({.title = "Inventur-Liste / " + currency,
                          .titleRule = groupPage_ ? 20u : 14u,
                          .heads = {{5, 0, "G"},
                                    {5, 2, "Nr"},
                                    {5, 9, "Bezeichnung"},
                                    {5, 55, " EK-" + currency},
                                    {5, 64, "Best"},
                                    {5, 74, "Wert"}},
                          .ruleColumn = 0,
                          .ruleLength = 79},
                         page);
  }

  void lines() override {
    const rt::db::WorkArea& article = articles();
    write(print::ListLine()
              .text(0, article.get("KENNZ").text())
              .text(2, article.get("ART_LEI").text())
              .text(9, tables::articleText(article).first)
              .figure(55, 7, money(var::e_p_s))
              .figure(64, 4, article.get("BESTAND").num(), 0)
              .figure(70, 8, amount()));
    next();
  }

  // Price times stock, rounded for each article: 2.50 at a stock of 3 gives 7.50. The line and the
  // sums both use this rounded amount, so the printed values add up to the printed total.
  double amount() const override { return rt::toCents(money(var::e_p_s) * articles().get("BESTAND").num()); }
};

}  // namespace

void DRART1() { runReport<ArticlesAndServices>(); }

void DRARTIN() { runReport<Inventory>(); }

}  // namespace reports
