/*
 * Turns a form table into positioned text, either on the line printer or in a file. BlattDR_ loads
 * the elements and closes the table, then ask completes their text and feld from expressions and
 * console answers, and one of two loops prints that same vector. The questions lie outside the
 * block given to printRetrying, so running the block again prints the answers already given. ZS_
 * moves the HP cursor and the row and column counters together, because an element without a
 * column of its own starts where the counter stands.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "print/form_elements.h"
#include "print/form_printers.h"
#include "print/internal/hp_positioning.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/printer_commands.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/expression.h"
#include "tables/tables.h"

namespace print {

using namespace rt::literals;

namespace {

constexpr int kPageRowLimit = 80;

// In the work area that `bereich` names; an area that names none leaves the
// selection. The value takes the expression's place.
void evaluate(FormElement& element) {
  double number = rt::parseNumber(element.bereich);
  int area = number >= 1 && number <= rt::db::kAreaCount ? static_cast<int>(number) : rt::db::selected();
  // The scope is set before evaluating because the expression reads the fields of the selected
  // area; the earlier selection comes back on return.
  rt::db::SelectScope scope(area);
  std::string expression = expressionText(element);
  element.feld = rt::expr::evaluateStored(expression);
  // Upper case makes the test independent of spelling, and only the start of the expression
  // counts. "famstand" with the value "vh" becomes "verheiratet", and a longer expression that
  // starts with it is treated alike.
  std::string name = rt::upper(expression);
  if (element.feld.isText() && (name.starts_with("FAM") || name.starts_with("KONF")))
    element.feld = Kurzlang(element.feld.text());
}

// An expression that starts with a blank or a control character counts as none. The cast keeps
// bytes from 128 up, such as umlauts, from comparing as negative.
bool hasExpression(const FormElement& element) {
  std::string expression = expressionText(element);
  return !expression.empty() && static_cast<unsigned char>(expression[0]) > 32;
}

void readQuestions() {
  rt::console::Console& console = rt::console::console();
  // A page without questions does not wait for the user. The fields are cleared afterwards so that
  // the next page starts with its own questions only.
  if (!console.fields().empty()) console.read();
  console.clearFields();
}

// The bindings hold references into `elements`, so the vector must not grow or move until the last
// readQuestions has run.
void ask(std::vector<FormElement>& elements) {
  rt::console::Console& console = rt::console::console();
  int questionRow = 4;
  auto show = [&](const FormElement& element, rt::console::Binding binding) {
    ++questionRow;
    Sage(questionRow, 1, rt::padRight(element.prompt, 75));
    console.addField(questionRow, 21, std::move(binding));
  };
  for (FormElement& element : elements) {
    if (element.seite.starts_with("n")) {
      // The finished page is read before its rows are cleared, so its answers are in place when
      // later elements are evaluated.
      readQuestions();
      console.clear(6, 0, rt::console::kLastRow, rt::console::kLastColumn);
      questionRow = 4;
    }
    if (element.na.starts_with("t")) {
      // The padding gives a short text an entry field of 50 characters; longer texts keep their
      // length. The last loop cuts the blanks off again.
      element.text = rt::padRight(element.text, std::max<std::size_t>(element.text.size(), 50));
      show(element, {[&element] { return rt::Value(element.text); },
                     [&element](const rt::Value& v) { element.text = v.text(); }});
      if (hasExpression(element)) evaluate(element);
    } else if (element.na.starts_with("f")) {
      // Evaluated first, so the user is shown the expression's value and may keep or overtype it.
      // The stored label is dropped below, leaving only the answer to print.
      evaluate(element);
      show(element, {[&element] { return element.feld; }, [&element](const rt::Value& v) { element.feld = v; }});
      element.text.clear();
    } else if (hasExpression(element)) {
      evaluate(element);
    }
  }
  // The last page has no following "n" element to read it, so it is read here, before the
  // trimming.
  readQuestions();
  for (FormElement& element : elements) {
    element.text = rt::trimRight(element.text);
    if (element.feld.isText()) element.feld = rt::trimRight(element.feld.text());
  }
}

bool printable(const rt::Value& value) { return value.isText() || value.isNumber() || value.isDate(); }

// A negative column continues behind the text printed last: after "Nr." at column 5 and a
// six-character number, the next element starts at column 14.
double column(const FormElement& element) { return element.spalte < 0 ? linePrinter().column() : element.spalte; }

void printToFile(const std::vector<FormElement>& elements) {
  setPrintTarget("blattdr.txt");
  for (const FormElement& element : elements) {
    if (!element.feld.isNil() && !printable(element.feld)) continue;
    // The blank between label and value is there even when the label is empty, so a value alone at
    // column 5 shows from column 6.
    std::string line = element.feld.isNil() ? element.text : element.text + " " + valueText(element.feld);
    Sage(static_cast<int>(element.zeile), static_cast<int>(column(element)), line);
  }
}

void printOnPrinter(const std::vector<FormElement>& elements, const PrinterCommands& commands) {
  // A slot below 1 prints in the normal font.
  auto font = [&](int slot) { return slot <= 7 ? commands.fontSlots[std::max(slot, 1) - 1] : std::string(); };
  const std::string& normal = commands.fontSlots[0];
  for (const FormElement& element : elements) {
    // Page changes come before the check of the value, so an element that prints nothing still
    // turns the page.
    if (element.seite.starts_with("s")) {
      NeueSeite();
      rt::console::pause(rt::console::console(), "Formular umdrehen", rt::console::Coming::OnItsOwn);
    } else if (element.seite.starts_with("b")) {
      NeueSeite();
    }
    if (!element.feld.isNil() && !printable(element.feld)) continue;
    ZS_(element.zeile, column(element));
    // An empty label in front of a value is skipped together with its font switches; an element
    // without a value prints its text in any case.
    if (element.feld.isNil() || !rt::trim(element.text).empty()) Fdr_(element.text, font(element.tfont), normal);
    if (!element.feld.isNil()) Fdr_(rt::trimRight(valueText(element.feld)), font(element.ffont), normal);
    if (!pagePrinterSelected()) setPageEmpty(false);
  }
}

}  // namespace

std::string Kurzlang(std::string_view code) {
  static const std::vector<std::pair<std::string_view, std::string_view>> words = {
      {"le", "ledig"},
      {"vh", "verheiratet"},
      {"vw", "verwitwet"},
      {"Ww", "verwitwet"},
      {"ge", "geschieden"},
      {"ev", "evangelisch"},
      {"r.k", "römisch katholisch"_cp850},
  };
  // The first matching prefix wins and case counts, so "r.k." is found but "VH" is not. The long
  // words themselves come back unchanged.
  for (const auto& [prefix, word] : words)
    if (code.starts_with(prefix)) return std::string(word);
  return std::string(code);
}

bool ZS_(double row, double column) {
  if (printerKind() != PrinterKind::Hp) return true;
  Geometry layout = geometry();
  // A pitch of 0 would divide by zero: one unit a row or column.
  double rowPitch = layout.rowPitch != 0 ? layout.rowPitch : 1;
  double columnPitch = layout.columnPitch != 0 ? layout.columnPitch : 1;
  rt::printer::LinePrinter& printer = linePrinter();
  if (row < kPageRowLimit) {
    // Fractions of a unit are cut: row 2.5 at pitch 42 and offset 100 gives 205, column 1.5 at
    // pitch 25 and offset 50 gives 87.
    printer.sendControl(hpCursor(layout.offsetY + std::trunc(row * layout.rowPitch),
                                 layout.offsetX + std::trunc(column * layout.columnPitch)));
    printer.setPosition(static_cast<int>(row), static_cast<int>(column));
  } else {
    // The values are units already and only the offsets are added. The counters are worked back
    // through the pitch: row 120 at pitch 50 counts as row 2.
    printer.sendControl(hpCursor(layout.offsetY + row, layout.offsetX + column));
    printer.setPosition(static_cast<int>(std::trunc(row / rowPitch)),
                        static_cast<int>(std::trunc(column / columnPitch)));
  }
  return true;
}

void Fdr_(std::string_view text, std::string_view font, std::string_view normalFont) {
  sendFont(font);
  // Trailing blanks are not counted either, so an element with a negative column follows the last
  // visible character.
  linePrinter().write(rt::trimRight(text));
  linePrinter().sendControl("\x1b" + std::string(normalFont));
}

void BlattDR_(std::string_view form, std::string_view output, std::string_view codePage) {
  rt::db::SelectScope callersArea(tables::kFormPrinterArea);
  // This also sets the geometry that ZS_ calculates with, so it has to come before printing.
  PrinterCommands commands = readPrinterCommands(printerKind());
  std::vector<FormElement> elements = loadFormElements(form);
  // The elements are in memory by now, so the table is not held open while the user answers.
  rt::db::current().close();
  ask(elements);
  static_cast<void>(printRetrying([&] {
    // An abandoned printer prints nothing.
    if (!Drucker_an(2)) return;
    if (codePage.starts_with("A")) setPrintEncoding(rt::printer::Encoding::Windows1252);
    if (output.starts_with("S")) {
      printToFile(elements);
    } else if (Drucker_an(1)) {
      setPrintTarget("LPT1");
      // Each run starts counting at the top left, whatever an earlier run had printed.
      linePrinter().setPosition(0, 0);
      printOnPrinter(elements, commands);
    }
    NeueSeite();
    Drucker_aus();
  }));
}

}  // namespace print
