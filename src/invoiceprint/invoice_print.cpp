#include <array>
#include <optional>
#include <string>
#include <vector>

#include "invoiceprint/internal/case_lines.h"
#include "invoiceprint/internal/case_record.h"
#include "invoiceprint/internal/fonts.h"
#include "invoiceprint/internal/line_archive.h"
#include "invoiceprint/internal/page_rows.h"
#include "invoiceprint/internal/print_job.h"
#include "invoiceprint/internal/text_lines.h"
#include "invoiceprint/internal/value_names.h"
#include "invoiceprint/invoiceprint.h"
#include "invoices/case_totals.h"
#include "invoices/order_lines.h"
#include "print/field_correction.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/vat_shares.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/number.h"
#include "rt/core/typed_number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/message_box.h"
#include "rt/os/listing.h"
#include "shell/money_pair.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"

namespace invoiceprint {

namespace {

using namespace rt::literals;
using rt::db::WorkArea;

constexpr int kClosingTexts = 9;
constexpr int kClosingTextRow = 45;

struct Section {
  const char* header;
  const char* caption;
  std::vector<PrintedLine> lines;
  double total = 0;
};

using Sections = std::array<Section, 3>;

// What a run goes by once the field correction is answered.
struct InvoiceRun {
  std::string cAuf;
  std::string dateText;
  // None for a date text that is no date: nothing is stored for it.
  std::optional<rt::Date> date;
  bool closingTexts = false;
  double copies = 0;
  bool fromEditor = false;
  bool oneOff = false;
  // The letterhead of every copy's first page; "n" for none.
  std::string letterhead = "n";
  QWidget* owner = nullptr;
  std::vector<std::string> texts;
};

std::string trimmed(const WorkArea& lines, std::string_view field) { return rt::trim(lines.get(field).text()); }

bool closingTextsWanted(std::string_view flag) { return rt::upper(flag).starts_with("J"); }

print::FormElement question(std::string_view prompt, std::string_view text) {
  print::FormElement element;
  element.seite = "p";
  element.na = "t";
  element.prompt = std::string(prompt);
  element.text = std::string(text);
  element.bereich = "v";
  return element;
}

// A letterhead named for the page printer that is not there is told before
// anything is printed: "Ja" prints without it, "Nein" prints nothing. False
// for "Nein".
bool letterheadTaken(const InvoiceRun& run, std::string& choice) {
  const std::string file = print::letterheadFile(choice);
  // The line printer prints no picture: there is nothing to miss.
  if (file.empty() || run.copies <= 0 || !print::pagePrinterSelected() || rt::os::fileExists(file)) return true;
  const rt::gui::Answer answer =
      rt::gui::messageBox(run.owner,
                          "Den Briefkopf \"" + choice + std::string("\" gibt es nicht (gesucht: "_cp850) + file +
                              ").\n\nOhne Briefkopf drucken?\n(\"Nein\" druckt nichts.)",
                          "Rechnung drucken", rt::gui::Buttons::YesNo, rt::gui::Icon::Warning, rt::gui::Answer::No);
  if (answer != rt::gui::Answer::Yes) return false;
  choice = "n";
  return true;
}

// The field correction of the editors, asked again as typed until its date
// is a date and its number of copies a number. The installation's letterhead
// is proposed where it has one. False when the user cancelled it.
bool askCorrections(InvoiceRun& run, std::string_view textjn, double anz) {
  const std::string letterhead = installationLetterhead();
  std::vector<print::FormElement> elements = {
      question("Datum:", run.dateText),
      question("Sarg-Text:", textjn),
      question("Anzahl Drucke:", rt::formatNumber(anz, 1, 0)),
      question("Briefkopf:", letterhead.empty() ? "n" : letterhead),
  };
  for (;;) {
    elements = print::BSEingabe(std::move(elements), run.owner);
    if (elements.empty()) return false;
    const std::string date = rt::trim(elements[0].text);
    const std::string copies = rt::trim(elements[2].text);
    const std::optional<rt::Date> typedDate = rt::parseDate(date, rt::today());
    const rt::TypedNumber typedCopies = rt::readTypedNumber(copies);
    std::string refusal;
    if (!typedDate || typedDate->empty())
      refusal = "\"" + date + std::string("\" ist kein gültiges Datum."_cp850);
    else if (!typedCopies)
      refusal = "\"" + copies + "\" ist keine Anzahl von Drucken.";
    if (refusal.empty()) {
      run.dateText = typedDate->text();
      run.date = typedDate;
      run.closingTexts = closingTextsWanted(rt::trim(elements[1].text));
      run.copies = typedCopies.value;
      std::string choice = rt::trim(elements[3].text);
      if (!letterheadTaken(run, choice)) return false;
      run.letterhead = choice;
      return true;
    }
    rt::gui::messageBox(run.owner, refusal, "Rechnung drucken", rt::gui::Buttons::Ok, rt::gui::Icon::Warning);
  }
}

// The lines by section: the case's, read to the end of a scratch table; on a
// one-off invoice every line that holds an article or a text.
Sections collectLines(const InvoiceRun& run) {
  Sections sections = {{
      {"Leistung I:", "Summe I", {}},
      {"Leistung II:", "Summe II", {}},
      {"Leistung III:", "Summe III", {}},
  }};
  const int area = run.fromEditor ? tables::kScratchLineArea : tables::kOrderLineArea;
  const WorkArea& lines = rt::db::area(area);
  const LineTest typed = [](const WorkArea& line) {
    return !trimmed(line, "zugr_z_st").empty() || !trimmed(line, "bezeich").empty();
  };
  visitCaseLines(
      area, run.cAuf,
      [&] {
        const std::string rn = lines.get("rn").text();
        const invoices::Section section = invoices::sectionOf(rn);
        if (section != invoices::Section::None)
          sections[static_cast<std::size_t>(section)].lines.push_back(
              {lines.get("bezeich").text(), {}, invoices::leadingAmount(lines), lines.get("mwst_schl").text(), rn});
      },
      run.oneOff ? typed : LineTest());
  return sections;
}

std::vector<std::string> closingTexts() {
  const rt::db::SelectScope selected(tables::kInvoicePrintArea);
  tables::DBaufmachen("vektexte", "", "S");
  std::vector<std::string> texts;
  for (int n = 1; n <= kClosingTexts; ++n) texts.push_back(rt::db::current().get("rtext" + std::to_string(n)).text());
  rt::db::current().close();
  return texts;
}

void amountRow(int row, int column, std::string_view label, double amount) {
  print::Sage(row, column, std::string(label));
  print::Sage(row, 57, shell::settingText(var::w_g));
  print::Sage(row, 60, rt::formatNumber(amount, 8, 2));
}

void printSection(Section& section, PageRows& rows) {
  section.total = 0;
  if (section.lines.empty()) return;
  print::Sage(rows.down(1, 1), 10, section.header);
  section.total = Leistdruck(section.lines, LineForm::Invoice, rows);
  print::Sage(rows.down(1, 2), 60, "--------");
  amountRow(rows.down(), 36, section.caption, section.total);
  print::Sage(rows.down(), 60, "========");
}

// The VAT the total contains, at each rate its lines bear.
void printVat(const Sections& sections, PageRows& rows) {
  print::VatShares vat;
  for (const Section& section : sections)
    for (const PrintedLine& line : section.lines) vat.add(line.vat, line.amount);
  const std::vector<print::VatShares::Share> shares = vat.shares();
  if (shares.empty()) return;
  rows.down();
  print::Sage(rows.down(), 10, std::string(print::kVatSentence) + " enthalten:");
  for (const print::VatShares::Share& share : shares)
    amountRow(rows.down(), 36, rt::padLeft(print::VatShares::rateText(share.rate), 2) + " % MwSt", share.vat);
}

// One copy, a print job of its own; false when the printer was given up.
bool printCopy(const InvoiceRun& run, Sections& sections) {
  // Switching off after a copy takes the letterhead away.
  print::setLetterhead(run.letterhead);
  if (!(run.fromEditor ? print::Drucker_anW(2) : print::Drucker_an(2))) return false;
  const PrintJob job;
  print::Sage(6, 8, caseText("ansp_anr"));
  print::Sage(7, 8, contactLine());
  print::Sage(8, 8, caseText("ansp_str"));
  print::Sage(10, 8, caseText("ansp_ort"));
  print::Sage(12, 55, run.cAuf + " / " + run.dateText);
  print::Sage(14, 25, bold12() + deceasedLine());
  print::Sage(15, 25, normal() + " ");
  std::size_t count = 0;
  for (const Section& section : sections) count += section.lines.size();
  // A continued page names the invoice it continues.
  PageRows rows(17 + (count < 4 ? 4 - static_cast<int>(count) : 0), [&run](int row, int page) {
    print::Sage(row, 8, "Seite " + std::to_string(page));
    print::Sage(row, 55, run.cAuf + " / " + run.dateText);
    return row + 2;
  });
  printSection(sections[0], rows);
  printSection(sections[1], rows);
  rows.down();
  printSection(sections[2], rows);
  rows.down();
  const double I = sections[0].total, II = sections[1].total, III = sections[2].total;
  amountRow(rows.down(), 36, "Leistungen I", I);
  amountRow(rows.down(), 34, "+ Leistungen II", II);
  amountRow(rows.down(), 34, "+ Leistungen III", III);
  print::Sage(rows.down(), 60, "--------");
  amountRow(rows.down(), 36, "Gesamtsumme", rt::toCents(I + II + III));
  print::Sage(rows.down(), 60, "========");
  printVat(sections, rows);
  if (run.closingTexts) {
    rows.down();
    // On a continued page they follow the last line.
    if (rows.page() == 1) rows.raiseTo(kClosingTextRow);
    for (const std::string& text : run.texts) {
      // A blank text only spaces the others: it never begins a page of its own.
      if (rt::trim(text).empty()) {
        if (print::rowFitsOnPage(rows.row() + 1)) rows.moveTo(rows.row() + 1);
        continue;
      }
      print::Sage(rows.down(), 12, text);
    }
  }
  return true;
}

// The date of the invoice; the totals as the case's stored lines make them,
// which an editor's lines printed before they are saved are not yet.
void storeInvoiceRecord(const InvoiceRun& run) {
  std::vector<std::pair<std::string, rt::Value>> date;
  if (run.date) date.emplace_back("rech_dat", *run.date);
  invoices::storeCaseTotals(rt::expr::val(run.cAuf).value, date);
}

}  // namespace

void Rechdruni(std::string_view cAuf, std::string_view edrucker, std::string_view zdate, std::string_view textjn,
               double anz, std::optional<QWidget*> editor, bool oneOff) {
  if (shell::dmLeads()) return;
  const rt::db::SelectScope selected(rt::db::selected());
  InvoiceRun run;
  run.cAuf = std::string(cAuf);
  run.dateText = std::string(zdate);
  run.fromEditor = editor.has_value();
  run.oneOff = oneOff;
  run.owner = editor.value_or(nullptr);
  if (run.fromEditor) {
    if (!askCorrections(run, textjn, anz)) return;
  } else {
    const std::optional<rt::Date> date = rt::parseDate(rt::trim(zdate), rt::today());
    if (date && !date->empty()) run.date = date;
    run.closingTexts = closingTextsWanted(textjn);
    run.copies = anz;
  }
  // A letterhead that no copy took is not left over for the next print.
  const struct LetterheadReset {
    ~LetterheadReset() { print::setLetterhead("n"); }
  } letterheadReset;
  Sections sections = collectLines(run);
  takePrinterCodes(rt::upper(edrucker).starts_with("E") ? print::PrinterKind::Epson : print::PrinterKind::Hp);
  if (run.closingTexts) run.texts = closingTexts();
  if (!seekCase(run.cAuf, run.owner)) return;
  // Asked once: "Ja" at a failing printer prints the copies as answered.
  const InvoiceRun& asked = run;
  bool givenUp = false;
  const bool printed = print::printRetrying([&asked, &sections, &givenUp] {
    givenUp = false;
    for (double left = asked.copies; left > 0 && !givenUp; left -= 1) givenUp = !printCopy(asked, sections);
  });
  if (!printed || givenUp) return;
  if (run.oneOff) return;
  static_cast<void>(tables::storeWhole("Gedruckte Rechnung zu Auftrag " + rt::trim(run.cAuf), [&run] {
    if (run.copies > 0) storeInvoiceRecord(run);
    archiveInvoiceLines(run.fromEditor ? tables::kScratchLineArea : tables::kOrderLineArea, run.cAuf);
    return true;
  }));
}

}  // namespace invoiceprint
