/*
 * Prints a form table in stages: the answers to the prompt table become named values, the
 * remaining elements go through the user's correction, and the corrected list is drawn once for
 * each copy. BlattDRG runs the stages and repeats a failed print, printCopy walks the elements in
 * table order, and FormPage draws one element at the position set before. That position and the
 * subtotals live in shared named values, so the order of the elements matters.
 */
#include "print/graphical_form_printer.h"

#include <string>
#include <vector>

#include "print/field_correction.h"
#include "print/form_elements.h"
#include "print/form_values.h"
#include "print/line_groups.h"
#include "print/page_placement.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/printer_commands.h"
#include "print/value_names.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/expr/expression.h"
#include "rt/gui/message_box.h"
#include "tables/tables.h"

namespace print {

namespace {

bool answeredNo(std::string_view name) { return rt::upper(textValue(name, "n")) == "N"; }

int answerNumber(std::string_view name) { return rt::expr::toInt(rt::expr::val(textValue(name, "")).value); }

// Each answer goes to the value its element names.
void storeAnswers(const std::vector<FormElement> &answers, FormPrintValues &values) {
  for (const FormElement &answer : answers) {
    // The expression text serves as a name here and is not evaluated; an answer without one is
    // dropped.
    std::string name = rt::trim(expressionText(answer));
    if (!name.empty()) values.assign(name, answer.text);
  }
}

// The form's elements without the VAT and second-currency lines that the
// answers leave out.
std::vector<FormElement> printedElements(std::vector<FormElement> elements) {
  bool noVat = answeredNo(var::cMwstjn);
  bool noSecondCurrency = answeredNo(var::cHgwjn);
  std::erase_if(elements, [&](const FormElement &element) {
    std::string kind = rt::upper(element.na);
    return (noVat && kind == "M") || (noSecondCurrency && kind == "H");
  });
  return elements;
}

void turnOver(QWidget *owner) {
  // Only Yes ends the loop, so printing cannot go on to the back before the user confirms.
  while (rt::gui::messageBox(owner, "fertig?", "Formular umdrehen!", rt::gui::Buttons::YesNo, rt::gui::Icon::Question,
                             std::nullopt, rt::gui::Coming::OnItsOwn) != rt::gui::Answer::Yes) {
  }
}

// Draws at the current position and leaves movement and page breaks to the caller. It holds a
// reference to the page printer, which must outlive it.
class FormPage {
 public:
  FormPage(rt::printer::PagePrinter &page, std::vector<std::string> fonts) : page_(page), fonts_(std::move(fonts)) {}

  // The element's text, then its value right behind it.
  void draw(const FormElement &element) {
    rt::Value value = element.feld;
    // The expression behind "&" is evaluated at drawing time, so it sees subtotals set earlier in
    // the same copy.
    if (value.isText() && value.text().starts_with("&")) {
      value = rt::expr::evaluateStored(value.text().substr(1));
      if (value.isNumber()) value = amountText(value.num());
    }
    bool drawable = value.isText() || value.isNumber() || value.isDate();
    // A nil value still lets the element's text print alone; a value of another type, such as a
    // logical, drops the text as well.
    if (!drawable && !value.isNil()) return;
    std::string text = rt::trimRight(element.text);
    if (element.tfont > 0 && !text.empty() && !(drawable && text.starts_with("&")))
      FdrG(page_, text, element.tfont, fonts_);
    std::string shown = drawable ? rt::trimRight(valueText(value)) : std::string();
    if (element.ffont > 0 && !shown.empty()) FdrG(page_, shown, element.ffont, fonts_);
  }

  rt::printer::PagePrinter &page() { return page_; }
  const std::vector<std::string> &fonts() const { return fonts_; }

 private:
  rt::printer::PagePrinter &page_;
  std::vector<std::string> fonts_;
};

void printCopy(const std::vector<FormElement> &elements, FormPage &page, int section, FormPrintValues &values,
               QWidget *owner) {
  bool twoSided = textValue(var::cZweiseitjn, "n").starts_with("2");
  VatShares vat;
  LineGroup group;
  for (const FormElement &element : elements) {
    noteElement(element);
    // The position moves even for elements that are then skipped or only collected, so relative
    // rows further down count from them too.
    moveToElement(element.zeile, element.spalte);
    std::string code = rt::upper(element.seite);
    // There is no continue for S and B: the element itself is drawn on the page it opens.
    if (code.starts_with("S")) {
      page.page().newPage();
      turnOver(owner);
    } else if (code.starts_with("B")) {
      page.page().newPage();
    } else if (groupMember(element)) {
      group.members.push_back(element);
    }

    if (closesGroup(element)) {
      group.kind = element.na;
      group.area = rt::trim(element.bereich);
      group.seite = element.seite;
      double sum = RepDruck1G(group, section, page.page(), page.fonts(), vat);
      setValue(var::nZwiSumme, sum);
      // The subtotal gets a name made from the group's kind: kind "1" sets nS1, which later
      // elements can print.
      values.assign("nS" + element.na, sum);
      group.members.clear();
      continue;
    }
    // Group members are drawn by RepDruck1G for each line; drawing them here would print them once
    // more.
    if (code.starts_with("R") || code.starts_with("V")) continue;
    if (code.starts_with("2") && !twoSided) continue;
    if (rt::upper(element.na).starts_with("Z")) {
      page.page().newPage();
      continue;
    }
    // A group may have changed the totals since the last element, and this one may print them.
    values.recomputeTotals();
    page.draw(element);
  }
}

}  // namespace

std::optional<double> BlattDRG(std::string_view form, QWidget *owner, FormPrintRun *run) {
  rt::db::SelectScope callersArea(tables::kGraphicalFormArea);
  FormPrintValues values;

  PrinterCommands commands = readPrinterCommands(printerKind(), CommandRecord::Fonts);
  std::vector<std::string> fonts(commands.fontSlots.begin(), commands.fontSlots.end());
  rt::Array fontNames(fonts.begin(), fonts.end());
  setValue(var::aSchrift, rt::Value::array(fontNames));

  std::string promptTable = std::string(form) + "p";
  if (formTableExists(promptTable)) {
    std::vector<FormElement> questions = loadFormElements(promptTable);
    rt::db::current().close();
    std::vector<FormElement> answers = BSEingabe(std::move(questions), owner);
    if (answers.empty()) return std::nullopt;
    storeAnswers(answers, values);
  }
  // The section, the copies and the choice of elements below depend on the answers, so they are
  // read only after those are stored.
  int section = answerNumber(var::cNt);
  int copies = answerNumber(var::cAnz);

  std::vector<FormElement> elements = printedElements(loadFormElements(form));
  elements = BSEingabe(std::move(elements), owner);
  rt::db::current().close();
  if (elements.empty()) return std::nullopt;

  int left = copies;
  const bool printed = printRetrying([&] {
    // Every attempt begins with the full count and a new printer, whatever a failed one had got
    // through.
    left = copies;
    rt::printer::PagePrinter printer = PrinterPS();
    printer.startDocument();
    FormPage page(printer, fonts);
    // With 2 copies, left runs 1, 0, -1, which makes two passes; with 0 copies it is -1 at once
    // and no page is begun.
    for (bool first = true; --left >= 0; first = false) {
      if (!first) printer.newPage();
      // Without this a copy would show the VAT of the copy before it until its own group has run.
      setValue(var::nMSum, 0);
      // Every copy starts from the top, so that all copies come out alike.
      setValue(var::nZei, 0);
      setValue(var::nSpa, 0);
      printCopy(elements, page, section, values, owner);
    }
    tellPrintOutcome(printer.endDocument());
  });
  if (!printed) return std::nullopt;
  copies = left;
  if (run) {
    run->copies = copies;
    run->section = section;
  }
  return numberValue(var::nGS);
}

}  // namespace print
