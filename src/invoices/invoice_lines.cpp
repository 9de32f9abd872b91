#include <string>

#include "dialogs/delete_question.h"
#include "invoices/article_picker.h"
#include "invoices/invoice_editor.h"
#include "invoices/order_lines.h"
#include "rt/core/error.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/money_pair.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace invoices {

namespace {

using rt::db::WorkArea;

WorkArea& lines() { return rt::db::area(tables::kScratchLineArea); }
WorkArea& articles() { return rt::db::area(tables::kArticleArea); }

double val(std::string_view text) { return rt::expr::val(text).value; }

std::string text(const rt::Array& values, std::size_t index) {
  return index < values.size() && values[index].isText() ? values[index].text() : std::string();
}

double number(const rt::Array& values, std::size_t index) {
  return index < values.size() && values[index].isNumber() ? values[index].num() : 0;
}

std::string field(const WorkArea& table, std::string_view name) { return table.get(name).text(); }

// The field that a named value holds the name of (b_g, v_p_s and their twins).
std::string named(std::string_view variable) { return rt::trim(shell::settingText(variable)); }

std::string lineNumber(rt::db::RecNo record) { return rt::formatNumber(record, 2, 0); }

// Both amounts from the article's two prices, the leading one from the leading.
void putArticlePrices(WorkArea& line, const WorkArea& article) {
  line.put(named(shell::var::b_g), article.get(named(shell::var::v_p_s)));
  line.put(named(shell::var::b_gh), article.get(named(shell::var::v_p_sh)));
}

// The amount typed goes into the leading currency, the other follows by the
// money-pair rule; checked first, so that a line is written whole or not at all.
shell::MoneyPair typedPair(const WorkArea& line, double amount) {
  shell::MoneyPair pair{line.get("betrag").num(), line.get("betrageu").num()};
  (shell::dmLeads() ? pair.dm : pair.eur) = amount;
  pair = shell::inStep(pair);
  for (const auto& [name, value] : {std::pair{"BETRAG", pair.dm}, std::pair{"BETRAGEU", pair.eur}}) {
    const rt::db::FieldSpec& spec = line.field(line.fieldPos(name));
    if (rt::formatNumber(value, spec.width, spec.decimals).find('*') != std::string::npos)
      throw rt::Error(rt::Error::Kind::Data, "Rech3Aend",
                      "Der Betrag ergibt " + rt::trim(rt::formatNumber(value, 30, 2)) + " " +
                          (name == std::string_view("BETRAG") ? "DM" : "EUR") + ", das passt nicht in die Zeile.");
  }
  return pair;
}

}  // namespace

void Rech3Such(std::string_view cAuf, std::string_view cArt, QWidget* owner, bool forChange) {
  InvoiceRun& run = invoiceRun("Rech3Such");
  rt::db::SelectScope caller(rt::db::selected());
  showArticle(std::string(cArt));
  const std::vector<rt::gui::PanelColumn> columns = {
      fieldColumn("art_lei", "Art-Nr."), fieldColumn("bez", "Leistung", 40), moneyColumn(shell::var::v_p_s, "Preis"),
      fieldColumn("kennz", "K")};
  if (!pickArticle(owner, columns, true)) return;

  rt::db::select(tables::kScratchLineArea);
  WorkArea& line = lines();
  if (val(field(line, "zugr_z_st")) > 0 && !forChange) {
    if (!line.locate([&line] { return val(field(line, "zugr_z_st")) == 0; })) tables::Satzappend();
  }
  run.sums.add(field(line, "rn"), -leadingAmount(line));
  const WorkArea& article = articles();
  line.put("auftrnr", rt::Value(val(cAuf)));
  line.put("zeile", rt::Value(lineNumber(line.recNo())));
  line.put("kennz", article.get("ausg"));
  line.put("rn", rt::Value(articleSection(field(article, "kennz"), field(article, "art_lei"))));
  line.put("mwst_schl", article.get("mwst_schl"));
  line.put("zugr_z_st", article.get("art_lei"));
  line.put("bezeich", article.get("bez"));
  putArticlePrices(line, article);
  line.commit();
  run.sums.add(field(line, "rn"), leadingAmount(line));
  run.modified = true;
  run.showTotals();
}

void Rech3Aend(const rt::Array& aRechPos, bool lNeuArt) {
  InvoiceRun& run = invoiceRun("Rech3Aend");
  run.modified = true;
  const std::string typedNumber = text(aRechPos, 0);
  const std::string typedText = text(aRechPos, 1);
  const double typedAmount = number(aRechPos, 2);
  const std::string typedSection = text(aRechPos, 3);
  const std::string typedKind = text(aRechPos, 4);
  const std::string typedLine = text(aRechPos, 5);
  const double caseNumber = rt::db::area(tables::kCaseArea).get("auftrnr").num();

  rt::db::select(tables::kArticleArea);
  const WorkArea& article = articles();
  static_cast<void>(rt::db::current().seek(rt::Value(typedNumber), true));
  if (article.eof() || rt::trimRight(field(article, "art_lei")) != rt::trimRight(typedNumber)) {
    // The picker alone decides what the line receives.
    Rech3Such(rt::formatNumber(caseNumber, 6, 0), field(article, "art_lei"), run.dialog, true);
    rt::db::select(tables::kScratchLineArea);
    return;
  }
  const std::string kind = field(article, "ausg");
  rt::db::select(tables::kScratchLineArea);
  WorkArea& line = lines();
  if (val(typedSection) == 0 && rt::trim(kind).empty()) return;

  const bool fromArticle = typedAmount == 0 || lNeuArt;
  const shell::MoneyPair pair = fromArticle ? shell::MoneyPair{} : typedPair(line, typedAmount);
  run.sums.add(field(line, "rn"), -leadingAmount(line));
  line.put("auftrnr", rt::Value(caseNumber));
  line.put("zeile", rt::Value(val(typedLine) > 0 ? typedLine : lineNumber(line.recNo())));
  line.put("kennz", rt::Value(val(typedKind) != 0 ? typedKind : kind));
  line.put("rn", rt::Value(articleSection(field(article, "kennz"), field(article, "art_lei"))));
  line.put("mwst_schl", article.get("mwst_schl"));
  line.put("zugr_z_st", rt::Value(typedNumber));
  line.put("bezeich", typedText.empty() || lNeuArt ? article.get("bez") : rt::Value(typedText));
  if (fromArticle) {
    putArticlePrices(line, article);
  } else {
    line.put("betrag", rt::Value(pair.dm));
    line.put("betrageu", rt::Value(pair.eur));
  }
  line.commit();
  run.sums.add(field(line, "rn"), leadingAmount(line));
  run.showTotals();
}

int Rech3Entf(const rt::Array& aRechPos) {
  InvoiceRun& run = invoiceRun("Rech3Entf");
  run.modified = true;
  if (!dialogs::confirmDelete(aRechPos)) return 1;
  // The line's stored amount leaves its sum, whatever was typed over it.
  const WorkArea& line = lines();
  run.sums.add(field(line, "rn"), -leadingAmount(line));
  run.showTotals();
  if (run.dialog) run.dialog->postUserEvent();
  return 0;
}

void Rech3Einfg() { invoiceRun("Rech3Einfg").modified = true; }

}  // namespace invoices
