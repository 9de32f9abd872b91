#include <string>
#include <vector>

#include "caseform/caseform.h"
#include "exchange/record_image.h"
#include "exchange/recorder.h"
#include "print/list_line.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_questions.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/joined_parts.h"
#include "rt/core/number.h"
#include "rt/db/record_lock.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/text_mode.h"
#include "tables/opener.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"
#include "textmode/invoicing/internal/print_page.h"
#include "textmode/invoicing/internal/prints.h"
#include "textmode/invoicing/internal/sections.h"
#include "textmode/invoicing/internal/value_names.h"

namespace invoicing {

using namespace rt::literals;
using print::Sage;

namespace {

constexpr int kFirstLineRow = 25;
constexpr int kLabelColumn = 41;
constexpr int kCurrencyColumn = 62;
constexpr int kAmountColumn = 66;
constexpr int kRuleColumn = 67;

class StatementPage {
 public:
  StatementPage(const EditorRun& run, const StatementAnswers& answers, const PrinterCodes& codes)
      : run_(run), answers_(answers), codes_(codes), currency_(print::textValue(var::w_g, "")) {}

  void print() {
    rt::db::select(tables::kCaseArea);
    static_cast<void>(rt::db::current().seek(rt::Value(run_.auf)));
    head();
    const double gesbetr = rt::toCents(answers_.zrechbetr1 + answers_.zrechbetr2 + disbursements());
    Sage(rows_.row(), kRuleColumn, "--------");
    const int total = rows_.next();
    Sage(total, kLabelColumn, codes_.bold12 + "Gesamtkosten:" + codes_.normal + " ");
    amount(total, gesbetr, 8, kRuleColumn);
    Sage(rows_.next(), kRuleColumn, "========");
    rows_.next();
    balance(gesbetr, payments());
    Sage(rows_.next(2), 5, "Wir danken Ihnen für das uns entgegengebrachte Vertrauen."_cp850);
    Sage(rows_.next(2), 5, "Mit freundlichen Grüßen"_cp850);
  }

 private:
  void amount(int row, double value, int width, int column) {
    labelledAmount(row, kCurrencyColumn, currency_, column, width, value);
  }

  void head() {
    printAddress();
    Sage(12, 45, "Auftrag : " + run_.auf + " / " + answers_.zdate.text());
    Sage(14, 5, codes_.bold12 + "Bestattung: " + deceased());
    Sage(15, 5, codes_.normal + " ");
    Sage(17, 5, codes_.bold14 + std::string(43, ' ') + "A U F S T E L L U N G");
    Sage(19, 5, codes_.normal + " ");
    Sage(20, 5, "Rechnung-" + answers_.rechtext1);
    amount(20, answers_.zrechbetr1, 8, kRuleColumn);
    Sage(21, 5, "Rechnung-" + answers_.rechtext2);
    amount(21, answers_.zrechbetr2, 8, kRuleColumn);
    Sage(23, 5, codes_.bold12 + std::string("In Ihrem Namen und für Ihre Rechnung verauslagt:"_cp850));
    Sage(24, 5, codes_.normal + " ");
  }

  double disbursements() {
    double sum = 0;
    for (int n = 1; n <= kLines && !lineEmpty(n); ++n) {
      const std::string text = line(n);
      const double value = amountIn(text, 62);
      Sage(rows_.row(), 5, "Rechnung-" + columns(text, 16, 50) + "-" + columns(text, 75, 89));
      Sage(rows_.row(), kRuleColumn, print::figureText(value, 8));
      rows_.next();
      sum = rt::toCents(sum + value);
    }
    return sum;
  }

  // The amounts paid on the case's insurance lines, each named, and their sum.
  double payments() {
    const rt::db::SelectScope selected(tables::kInsuranceLineArea);
    rt::db::WorkArea& lines = rt::db::current();
    const std::string paidField = print::fieldNamedBy(var::b_b_g);
    const double caseNumber = rt::expr::val(run_.auf).value;
    double suvers = 0;
    bool first = true;
    static_cast<void>(lines.seek(rt::Value(run_.auf)));
    for (; !lines.eof() && lines.get("auftrnr").num() == caseNumber; lines.skip()) {
      const double paid = lines.get(paidField).num();
      if (paid == 0) continue;
      if (first) {
        Sage(rows_.row(), 5,
             codes_.bold12 + std::string("Erhaltene Beträge von (mit Minus: Auszahlung an Sie):"_cp850));
        Sage(rows_.next(), 5, codes_.normal + " ");
        rows_.next();
        first = false;
      }
      Sage(rows_.row(), 5, lines.get("abrname"));
      amount(rows_.row(), paid, 9, kAmountColumn);
      rows_.next();
      suvers = rt::toCents(suvers + paid);
    }
    if (suvers > 0) {
      Sage(rows_.row(), kRuleColumn, "--------");
      const int row = rows_.next();
      Sage(row, kLabelColumn, codes_.bold12 + "Erhaltener Betrag:" + codes_.normal + " ");
      amount(row, suvers, 9, kAmountColumn);
      Sage(rows_.next(), kRuleColumn, "========");
      rows_.next(3);
    }
    return suvers;
  }

  void labelled(int row, std::string_view label, double value) {
    Sage(row, kLabelColumn, std::string(label) + currency_);
    amount(row, value, 9, kAmountColumn);
  }

  void balance(double gesbetr, double suvers) {
    const double difference = rt::toCents(gesbetr - suvers);
    const bool remainder = difference > 0;
    if (remainder) {
      labelled(rows_.row(), "Gesamtkosten:        ", gesbetr);
      labelled(rows_.next(), "- Erhaltener Betrag: ", suvers);
    } else {
      labelled(rows_.row(), "Erhaltener Betrag:   ", suvers);
      labelled(rows_.next(), "- Gesamtkosten:      ", gesbetr);
    }
    Sage(rows_.next(), kRuleColumn, "--------");
    const double endbetr = remainder ? difference : -difference;
    const char* label = remainder ? "Restbetrag:" : difference < 0 ? "Guthaben:" : "         ";
    const int row = rows_.next();
    Sage(row, kLabelColumn, codes_.bold12 + label + codes_.normal + " ");
    amount(row, endbetr, 9, kAmountColumn);
    Sage(rows_.next(), kRuleColumn, "========");
    if (difference == 0) return;
    const std::vector<std::string> texts =
        remainder ? std::vector<std::string>(answers_.zahltext.begin(), answers_.zahltext.end())
                  : std::vector<std::string>(answers_.guttext.begin(), answers_.guttext.end());
    Sage(rows_.next(2), 5, texts.front());
    for (std::size_t n = 1; n < texts.size(); ++n) Sage(rows_.next(), 5, texts[n]);
  }

  const EditorRun& run_;
  const StatementAnswers& answers_;
  const PrinterCodes& codes_;
  std::string currency_;
  PrintRows rows_{kFirstLineRow};
};

void envelope(const StatementAnswers& answers) {
  std::string size = "j";
  Sage(24, 5, std::string(60, ' '));
  Sage(24, 5, "Umschlag eingelegt ? j/n (/k)");
  rt::console::console().addField(shell::bindText(size));
  rt::console::console().read();
  if (size != "j" && size != "k") return;
  rt::db::select(tables::kCaseArea);
  const rt::db::WorkArea& cases = rt::db::current();
  caseform::printEnvelope(
      size,
      {{cases.get("ansp_anr"),
        rt::Value(rt::joinedParts(" ", {cases.get("ansp_vname").text(), cases.get("ansp_name").text()})),
        cases.get("ansp_str")},
       cases.get("name"),
       cases.get("ansp_ort")},
      "", !epson(answers.edrucker));
}

// The statement's texts from the standard texts, the date today, two copies.
StatementAnswers presetAnswers() {
  const std::vector<std::string> texts =
      standardTexts({"retxt1", "retxt2", "zatxt1", "zatxt2", "zatxt3", "zatxt4", "zatxt5", "gutxt1", "gutxt2"});
  StatementAnswers answers;
  answers.rechtext1 = texts[0];
  answers.rechtext2 = texts[1];
  for (std::size_t n = 0; n < answers.zahltext.size(); ++n) answers.zahltext[n] = texts[2 + n];
  answers.guttext = {texts[7], texts[8]};
  answers.zdate = rt::today();
  return answers;
}

// The dialogue edits the case's two totals in place, under the record's lock.
// False when the case was deleted at another station meanwhile, or its
// totals could not be stored (said so).
bool askStatement(const EditorRun& run, StatementAnswers& answers) {
  rt::console::Console& console = rt::console::console();
  rt::db::select(tables::kCaseArea);
  rt::db::WorkArea& cases = rt::db::current();
  const std::string total1 = print::fieldNamedBy(var::r_b_1);
  const std::string total2 = print::fieldNamedBy(var::r_b_2);
  const std::optional<rt::db::RecordLock> lock = tables::lockedRecord();
  if (!lock) return false;
  exchange::RecordImage before = exchange::SatzGet(tables::kCaseArea, cases.recNo());
  Sage(3, 5, "Ausgabe-Drucker: Epson / HP  (e/h) ");
  console.addField(3, 41, shell::bindText(answers.edrucker));
  console.addField(5, 5, shell::bindText(answers.rechtext1));
  console.addField(5, 66, print::recordField(cases, total1));
  console.addField(6, 5, shell::bindText(answers.rechtext2));
  console.addField(6, 66, print::recordField(cases, total2));
  Sage(8, 5, "Rechnungs-Datum ");
  console.addField(8, 22,
                   {[&answers] { return rt::Value(answers.zdate); },
                    [&answers](const rt::Value& value) { answers.zdate = value.date(); }});
  // The texts are as wide as the printed line: each stands whole on its own
  // row from column 5, under its caption.
  Sage(9, 5, "Zahlungs-Text");
  for (std::size_t n = 0; n < answers.zahltext.size(); ++n)
    console.addField(10 + static_cast<int>(n), 5, shell::bindText(answers.zahltext[n]));
  Sage(15, 5, "Guthaben-Text");
  for (std::size_t n = 0; n < answers.guttext.size(); ++n)
    console.addField(16 + static_cast<int>(n), 5, shell::bindText(answers.guttext[n]));
  Sage(19, 5, "Wie oft soll die Aufstellung gedruckt werden ?");
  console.addField(19, 52,
                   {[&answers] { return rt::Value(answers.anz); },
                    [&answers](const rt::Value& value) { answers.anz = value.num(); }});
  console.read();
  answers.zrechbetr1 = cases.get(total1).num();
  answers.zrechbetr2 = cases.get(total2).num();
  // The case and its change recorded for the other sites, together.
  return tables::storeWhole("Rechnungssummen zu Auftrag " + rt::trim(run.auf), [&] {
    static_cast<void>(exchange::Trckng(tables::kCaseArea, cases.recNo(), before));
    return true;
  });
}

}  // namespace

void printStatement(EditorRun& run) {
  rt::console::console().clear();
  StatementAnswers answers = presetAnswers();
  if (askStatement(run, answers) && store(run)) RECHDR2(run, answers);
}

void RECHDR2(const EditorRun& run, const StatementAnswers& answers) {
  const PrinterCodes codes = printerCodes(answers.edrucker);
  if (!printCopies(answers.anz, [&] { StatementPage(run, answers, codes).print(); })) return;
  envelope(answers);
}

}  // namespace invoicing
