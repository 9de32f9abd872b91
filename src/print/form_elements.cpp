/*
 * Turns form table records, and the ten-value arrays passed to stored routines, into FormElement
 * values and back. Both ways in use the same conversions, so a field that is no number becomes 0
 * instead of failing. The group tests read the page code of an element, and moveToElement works on
 * the shared variables nZei and nSpa, which carry the output position from one element to the
 * next.
 */
#include "print/form_elements.h"

#include <algorithm>

#include "print/print_values.h"
#include "print/value_names.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/os/listing.h"
#include "tables/tables.h"

namespace print {

namespace {

double numberOf(const rt::Value &value) { return value.isNumber() ? value.num() : 0; }
int slotOf(const rt::Value &value) { return rt::expr::toInt(numberOf(value)); }

// Places of the fields in the element array; elementArray lists its values in this same order, so
// both must change together.
enum Position { kSeite, kNa, kPrompt, kText, kTfont, kBereich, kFeld, kFfont, kZeile, kSpalte, kFieldCount };

// With the current value at 10, a stated 0 gives 10, -2 gives 12 and 0.5 gives 9.5, while 1 or
// more is taken as it stands.
double continued(std::string_view current, double stated) {
  return stated < 1 ? numberValue(current) - stated : stated;
}

bool beginsWithGroupLetter(std::string_view code) { return code.starts_with("R") || code.starts_with("V"); }

}  // namespace

std::vector<FormElement> readFormElements(rt::db::WorkArea &area) {
  std::vector<FormElement> elements;
  for (area.goTop(); !area.eof(); area.skip()) {
    FormElement element;
    element.seite = rt::trimRight(textOf(area.get("seite")));
    element.na = rt::trimRight(textOf(area.get("na")));
    element.prompt = rt::trimRight(textOf(area.get("prompt")));
    element.text = rt::trimRight(textOf(area.get("text")));
    element.tfont = slotOf(area.get("tfont"));
    element.bereich = textOf(area.get("bereich"));
    element.feld = rt::trimRight(textOf(area.get("feld")));
    element.ffont = slotOf(area.get("ffont"));
    element.zeile = numberOf(area.get("zeile"));
    element.spalte = numberOf(area.get("spalte"));
    element.record = area.recNo();
    elements.push_back(std::move(element));
  }
  return elements;
}

std::vector<FormElement> loadFormElements(std::string_view name) {
  tables::DBaufmachen(name, "", "S");
  return readFormElements(rt::db::current());
}

bool formTableExists(std::string_view name) { return rt::os::fileExists(tables::tableName(name) + ".dbf"); }

// The record number is left out, so an element that has gone through the array and back has record
// 0.
rt::Value elementArray(const FormElement &element) {
  return rt::Value::array({element.seite, element.na, element.prompt, element.text, element.tfont, element.bereich,
                           element.feld, element.ffont, element.zeile, element.spalte});
}

FormElement elementFromArray(const rt::Value &array) {
  rt::Array entries = array.isArray() ? array.elements() : rt::Array();
  // Ten entries at least, so that the indexes below hold for a short array and for a value that is
  // no array at all.
  entries.resize(std::max<std::size_t>(entries.size(), kFieldCount));
  FormElement element;
  element.seite = rt::trimRight(textOf(entries[kSeite]));
  element.na = rt::trimRight(textOf(entries[kNa]));
  element.prompt = rt::trimRight(textOf(entries[kPrompt]));
  // Trailing blanks of the text stay here, whereas readFormElements cuts them.
  element.text = textOf(entries[kText]);
  element.tfont = slotOf(entries[kTfont]);
  element.bereich = textOf(entries[kBereich]);
  // Only text is trimmed; a value of another type that has taken the place of the expression keeps
  // its type.
  element.feld = entries[kFeld].isText() ? rt::Value(rt::trimRight(entries[kFeld].text())) : entries[kFeld];
  element.ffont = slotOf(entries[kFfont]);
  element.zeile = numberOf(entries[kZeile]);
  element.spalte = numberOf(entries[kSpalte]);
  return element;
}

std::string expressionText(const FormElement &element) { return textOf(element.feld); }

// The whole code has to match, so "R1" is no member although closesGroup accepts it; "r" is a
// member but closes nothing.
bool groupMember(const FormElement &element) {
  std::string code = rt::upper(element.seite);
  return code == "R" || code == "V";
}

bool closesGroup(const FormElement &element) { return beginsWithGroupLetter(element.seite); }

void moveToElement(double zeile, double spalte) {
  double row = continued(var::nZei, zeile);
  double column = continued(var::nSpa, spalte);
  setValue(var::nZei, row);
  setValue(var::nSpa, column);
}

}  // namespace print
