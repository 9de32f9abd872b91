#include <optional>
#include <string>

#include "invoiceprint/internal/case_lines.h"
#include "invoiceprint/internal/case_record.h"
#include "invoiceprint/internal/fonts.h"
#include "invoiceprint/internal/print_job.h"
#include "invoiceprint/internal/statement.h"
#include "invoiceprint/internal/text_lines.h"
#include "invoiceprint/internal/value_names.h"
#include "invoiceprint/invoiceprint.h"
#include "invoices/order_lines.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "rt/core/clock.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "shell/firm.h"
#include "shell/money_pair.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace invoiceprint {

namespace {

constexpr std::string_view kSilentPassFile = "c:\\QIRA\\dummy.abr";
constexpr int kPaymentTexts = 5;
constexpr int kPartnerTexts = 6;

// The statement goes to the page printer whatever the port setting says; the
// setting and the work area come back when the whole print has ended.
class PortKept {
 public:
  PortKept() : port_(print::textValue(var::cLPT, "LPT1")), area_(rt::db::selected()) {
    print::setValue(var::cLPT, "LPTA");
  }
  ~PortKept() {
    rt::db::select(area_);
    print::setValue(var::cLPT, port_);
  }
  PortKept(const PortKept&) = delete;
  PortKept& operator=(const PortKept&) = delete;

 private:
  std::string port_;
  int area_;
};

// The statement lines of the case: its order lines of section "3", or those
// of an editor's scratch table read to its end.
std::vector<PrintedLine> statementLines(const StatementRun& run) {
  const rt::db::WorkArea& lines = rt::db::area(run.linesArea);
  std::vector<PrintedLine> taken;
  visitCaseLines(run.linesArea, run.cAuf, [&] {
    const std::string rn = lines.get("rn").text();
    if (rn == "3")
      taken.push_back({lines.get("bezeichf1").text(), lines.get("bezeichf2").text(), invoices::leadingAmount(lines),
                       lines.get("mwst_schl").text(), rn});
  });
  return taken;
}

StatementTexts standardTexts(std::string_view account) {
  const rt::db::SelectScope selected(tables::kInvoicePrintArea);
  tables::DBaufmachen("vektexte", "", "S");
  const rt::db::WorkArea& texts = rt::db::current();
  StatementTexts read;
  read.sectionI = texts.get("retxt1").text();
  const bool partner = account == "2";
  for (int n = 1; n <= (partner ? kPartnerTexts : kPaymentTexts); ++n)
    read.payment.push_back(texts.get((partner ? "zbtxt" : "zatxt") + std::to_string(n)).text());
  read.credit1 = texts.get("gutxt1").text();
  read.credit2 = texts.get("gutxt2").text();
  rt::db::current().close();
  return read;
}

void printCopies(const StatementRun& run, const std::string& letterhead) {
  for (double left = run.copies; left > 0; left -= 1) {
    // Each copy's first page on the installation's letterhead, as the invoice's.
    if (!letterhead.empty()) print::setLetterhead(letterhead);
    if (run.letterheadFootLeftOut) print::leaveOutLetterheadFoot();
    print::Drucker_anW(2);
    const PrintJob job;
    printStatementPage(run);
  }
  // A last pass into a file that nothing reads.
  const print::PrintFile silent(kSilentPassFile);
  printStatementPage(run);
}

void setDates(StatementRun& run, std::string_view zdate) {
  run.date = std::string(zdate);
  const rt::Date date = rt::ctod(rt::trim(zdate), rt::today());
  run.paymentDate = (date + 14).text();
  run.discountDate = (date + 8).text();
}

}  // namespace

void Rechdr2uni(std::string_view cAuf, std::string_view edrucker, std::string_view zdate, double anz,
                std::optional<QWidget*> dialog) {
  if (shell::dmLeads()) return;
  const PortKept kept;
  StatementRun run;
  run.cAuf = std::string(cAuf);
  run.owner = dialog.value_or(nullptr);
  run.copies = anz;
  setDates(run, zdate);
  if (!seekCase(run.cAuf, run.owner)) return;
  if (dialog) {
    if (!askAccountAndOptions(run)) return;
    run.linesArea = edrucker == "K" ? tables::kOrderLineArea : tables::kScratchLineArea;
  } else {
    // Asked nothing, the statement goes to the account the case names, the
    // firm's own by default and for a firm without a partner.
    run.account = rt::trim(caseText("konto")) == "2" && !shell::partnerName().empty() ? "2" : "1";
    run.linesArea = tables::kOrderLineArea;
  }
  const bool epson =
      rt::upper(edrucker).starts_with("E") || rt::upper(print::textValue(var::cDrucker, "HP")).starts_with("EP");
  takePrinterCodes(epson ? print::PrinterKind::Epson : print::PrinterKind::Hp);
  run.lines = statementLines(run);
  run.texts = standardTexts(run.account);
  if (run.copies >= 0) {
    const std::string letterhead = installationLetterhead();
    run.letterheadFootLeftOut = !letterhead.empty() && run.account == "2";
    // Asked once: "Ja" at a failing printer prints the copies as answered.
    const StatementRun& asked = run;
    if (!print::printRetrying([&asked, &letterhead] { printCopies(asked, letterhead); })) return;
  }
  keepStatementRecords(run);
  printFollowUpDocuments(run);
}

}  // namespace invoiceprint
