#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "print/form_printers.h"
#include "print/hp_positioning.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/printer_commands.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/expr/expression.h"
#include "tables/tables.h"

namespace print {

using namespace rt::literals;

namespace {

constexpr int kFormArea = 12;
constexpr int kPageRowLimit = 80;

struct Element {
  std::string page;
  std::string kind;
  std::string prompt;
  std::string text;
  int textSlot = 1;
  std::string area;
  std::string field;
  int valueSlot = 1;
  double row = 0;
  double column = 0;
  rt::Value value;
};

std::string textField(rt::db::WorkArea& table, const char* name) {
  rt::Value value = table.get(name);
  return value.isText() ? value.text() : std::string();
}

int slotField(rt::db::WorkArea& table, const char* name) {
  rt::Value value = table.get(name);
  int slot = value.isNumber() ? rt::expr::toInt(value.num()) : 0;
  return slot > 0 ? slot : 1;
}

double numberField(rt::db::WorkArea& table, const char* name) {
  rt::Value value = table.get(name);
  return value.isNumber() ? value.num() : 0;
}

std::vector<Element> loadElements(std::string_view form) {
  tables::DBaufmachen(form, "", "S");
  rt::db::WorkArea& table = rt::db::current();
  std::vector<Element> elements;
  for (table.goTop(); !table.eof(); table.skip()) {
    Element element;
    element.page = rt::trimRight(textField(table, "seite"));
    element.kind = rt::trimRight(textField(table, "na"));
    element.prompt = rt::trimRight(textField(table, "prompt"));
    element.text = rt::trimRight(textField(table, "text"));
    element.textSlot = slotField(table, "tfont");
    element.area = textField(table, "bereich");
    element.field = rt::trimRight(textField(table, "feld"));
    element.value = element.field;
    element.valueSlot = slotField(table, "ffont");
    element.row = numberField(table, "zeile");
    element.column = numberField(table, "spalte");
    elements.push_back(std::move(element));
  }
  table.close();
  return elements;
}

// In the work area that `bereich` names; an area that names none leaves the selection.
void evaluate(Element& element) {
  double number = rt::parseNumber(element.area);
  int area = number >= 1 && number <= rt::db::kAreaCount ? static_cast<int>(number) : rt::db::selected();
  rt::db::SelectScope scope(area);
  element.value = rt::expr::evaluate(element.field);
  std::string name = rt::upper(element.field);
  if (element.value.isText() && (name.starts_with("FAM") || name.starts_with("KONF")))
    element.value = Kurzlang(element.value.text());
}

bool hasExpression(const Element& element) {
  return !element.field.empty() && static_cast<unsigned char>(element.field[0]) > 32;
}

void readQuestions() {
  rt::console::Console& console = rt::console::console();
  if (!console.fields().empty()) console.read();
  console.clearFields();
}

void ask(std::vector<Element>& elements) {
  rt::console::Console& console = rt::console::console();
  int questionRow = 4;
  auto show = [&](const Element& element, rt::console::Binding binding) {
    ++questionRow;
    Sage(questionRow, 1, rt::padRight(element.prompt, 75));
    console.addField(questionRow, 21, std::move(binding));
  };
  for (Element& element : elements) {
    if (element.page.starts_with("n")) {
      readQuestions();
      console.clear(6, 0, rt::console::kLastRow, rt::console::kLastColumn);
      questionRow = 4;
    }
    if (element.kind.starts_with("t")) {
      element.text = rt::padRight(element.text, std::max<std::size_t>(element.text.size(), 50));
      show(element, {[&element] { return rt::Value(element.text); },
                     [&element](const rt::Value& v) { element.text = v.text(); }});
      if (hasExpression(element)) evaluate(element);
    } else if (element.kind.starts_with("f")) {
      evaluate(element);
      show(element, {[&element] { return element.value; }, [&element](const rt::Value& v) { element.value = v; }});
      element.text.clear();
    } else if (hasExpression(element)) {
      evaluate(element);
    }
  }
  readQuestions();
  for (Element& element : elements) {
    element.text = rt::trimRight(element.text);
    if (element.value.isText()) element.value = rt::trimRight(element.value.text());
  }
}

bool printable(const rt::Value& value) { return value.isText() || value.isNumber() || value.isDate(); }

double column(const Element& element) {
  return element.column < 0 ? linePrinter().column() : element.column;
}

void printToFile(const std::vector<Element>& elements) {
  setPrintTarget("blattdr.txt");
  for (const Element& element : elements) {
    if (!element.value.isNil() && !printable(element.value)) continue;
    std::string line = element.value.isNil() ? element.text : element.text + " " + valueText(element.value);
    Sage(static_cast<int>(element.row), static_cast<int>(column(element)), line);
  }
}

void printOnPrinter(const std::vector<Element>& elements, const PrinterCommands& commands) {
  auto font = [&](int slot) { return slot <= 7 ? commands.fontSlots[slot - 1] : std::string(); };
  const std::string& normal = commands.fontSlots[0];
  for (const Element& element : elements) {
    if (element.page.starts_with("s")) {
      NeueSeite();
      rt::console::pause(rt::console::console(), "Formular umdrehen");
    } else if (element.page.starts_with("b")) {
      NeueSeite();
    }
    if (!element.value.isNil() && !printable(element.value)) continue;
    ZS_(element.row, column(element));
    if (element.value.isNil() || !rt::trim(element.text).empty()) Fdr_(element.text, font(element.textSlot), normal);
    if (!element.value.isNil()) Fdr_(rt::trimRight(valueText(element.value)), font(element.valueSlot), normal);
    if (!pagePrinterSelected()) setPageEmpty(false);
  }
}

}  // namespace

std::string Kurzlang(std::string_view code) {
  static const std::vector<std::pair<std::string_view, std::string_view>> words = {
      {"le", "ledig"},       {"vh", "verheiratet"}, {"vw", "verwitwet"},
      {"Ww", "verwitwet"},   {"ge", "geschieden"},  {"ev", "evangelisch"},
      {"r.k", "römisch katholisch"_cp850},
  };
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
    printer.sendControl(hpCursor(layout.offsetY + std::trunc(row * layout.rowPitch),
                                 layout.offsetX + std::trunc(column * layout.columnPitch)));
    printer.setPosition(static_cast<int>(row), static_cast<int>(column));
  } else {
    printer.sendControl(hpCursor(layout.offsetY + row, layout.offsetX + column));
    printer.setPosition(static_cast<int>(std::trunc(row / rowPitch)), static_cast<int>(std::trunc(column / columnPitch)));
  }
  return true;
}

void Fdr_(std::string_view text, std::string_view font, std::string_view normalFont) {
  sendFont(font);
  linePrinter().write(rt::trimRight(text));
  linePrinter().sendControl("\x1b" + std::string(normalFont));
}

void BlattDR_(std::string_view form, std::string_view output, std::string_view codePage) {
  rt::db::SelectScope callersArea(kFormArea);
  PrinterCommands commands = readPrinterCommands(printerKind());
  std::vector<Element> elements = loadElements(form);
  ask(elements);
  // An abandoned printer prints nothing.
  if (!Drucker_an(2)) return;
  if (codePage.starts_with("A")) setPrintEncoding(rt::printer::Encoding::Windows1252);
  if (output.starts_with("S")) {
    printToFile(elements);
  } else if (Drucker_an(1)) {
    setPrintTarget("LPT1");
    linePrinter().setPosition(0, 0);
    printOnPrinter(elements, commands);
  }
  NeueSeite();
  Drucker_aus();
}

}  // namespace print
