/*
 * Reads and writes the print state held in the program-wide named values. Nothing is cached here,
 * so a value changed by a caller counts from the next call on. The readers look a name up through
 * declared() and check its type, so a value of the wrong type is handled without an error, mostly
 * by using the default. takePrinterSettings fills the values that geometry, pagePrinterSelected
 * and hpPrinter read later.
 */
#include "print/print_values.h"

#include "print/page_placement.h"
#include "print/value_names.h"
#include "rt/core/memvars.h"
#include "rt/db/workarea.h"
#include "rt/expr/conversions.h"
namespace print {

namespace {

// Null both for an unknown name and for one holding nil, so callers test only once. The pointer
// leads to the stored value itself, not to a copy.
const rt::Value* declared(std::string_view name) {
  const rt::Value* value = rt::memvars().find(name);
  return value && !value->isNil() ? value : nullptr;
}

// Read for every text a job places: no copy of the value.
bool textBegins(std::string_view name, std::string_view fallback, std::string_view prefix) {
  const rt::Value* value = declared(name);
  return (value && value->isText() ? std::string_view(value->text()) : fallback).starts_with(prefix);
}

}  // namespace

std::string textValue(std::string_view name, std::string_view fallback) {
  const rt::Value* value = declared(name);
  return value && value->isText() ? value->text() : std::string(fallback);
}

std::string textOf(const rt::Value& value) { return value.isText() ? value.text() : std::string(); }

double numberValue(std::string_view name, double fallback) {
  const rt::Value* value = declared(name);
  return value && value->isNumber() ? value->num() : fallback;
}

void setValue(std::string_view name, rt::Value value) { rt::memvars().set(name, std::move(value)); }

// Only the beginning counts, so "LPT2" is neither the page printer nor the first port, while
// "LPT10" would pass as the first port.
bool pagePrinterSelected() { return textBegins(var::cLPT, "LPT1", "LPTA"); }
bool firstPortSelected() { return textBegins(var::cLPT, "LPT1", "LPT1"); }

bool printingOnPage() { return !textBegins(var::cLPTSCR, "S", "S"); }
void setPrintingOnPage(bool on) { setValue(var::cLPTSCR, on ? "P" : "S"); }

bool pageEmpty() {
  const rt::Value* value = declared(var::lSeiteLeer);
  // Anything but a logical false counts as an empty page, including a value not declared yet.
  return !value || !value->isLogical() || value->logical();
}
void setPageEmpty(bool empty) { setValue(var::lSeiteLeer, empty); }

std::string letterhead() { return textValue(var::cBriefKopf, "n"); }
void setLetterhead(std::string_view name) { setValue(var::cBriefKopf, name); }

bool hpPrinter() {
  std::string kind = textValue(var::cDrucker, "HP").substr(0, 2);
  return kind == "HP" || kind == "Hp" || kind == "hP" || kind == "hp";
}

void setPenPosition(double x, double y) {
  // Set for every text: an array nothing else holds is filled again in place.
  rt::Value* held = rt::memvars().find(var::aPenPos);
  // Another holder of the array would see its point change if it were overwritten, so a shared
  // array, like one of the wrong size, is replaced by a new one below.
  if (held && held->isArray() && held->arrayRef().use_count() == 1 && held->elements().size() == 2) {
    held->elements()[0] = x;
    held->elements()[1] = y;
    return;
  }
  setValue(var::aPenPos, rt::Value::array({x, y}));
}

std::vector<std::string> fontList() {
  std::vector<std::string> names;
  const rt::Value* value = declared(var::aFonts);
  if (!value || !value->isArray()) return names;
  // An element that is not text becomes an empty name, which keeps the later names at their
  // positions.
  for (const rt::Value& element : value->elements()) names.push_back(element.isText() ? element.text() : std::string());
  return names;
}

std::string_view sageFont() {
  const rt::Value* value = declared(var::aFonts);
  if (!value || !value->isArray() || value->elements().empty()) return defaultFonts().front();
  const rt::Value& first = value->elements().front();
  // A first element that is not text gives an empty name; the default list steps in only for a
  // missing or empty array.
  return first.isText() ? std::string_view(first.text()) : std::string_view();
}

Geometry geometry() {
  // The order follows the members of Geometry: Y before X, then row before column.
  return {numberValue(var::nPoffY, 100), numberValue(var::nPoffX, 100), numberValue(var::nPpZ), numberValue(var::nPpS)};
}

void setGeometry(const Geometry& geometry) {
  setValue(var::nPoffY, geometry.offsetY);
  setValue(var::nPoffX, geometry.offsetX);
  setValue(var::nPpZ, geometry.rowPitch);
  setValue(var::nPpS, geometry.columnPitch);
}

void takePrinterSettings(const rt::db::WorkArea& settings) {
  const auto field = [&settings](std::string_view name) { return settings.get(name).text(); };
  const std::string f08 = field("f08");
  setValue(var::nPpZ, rt::expr::val(f08.substr(0, 2)).value);
  // Row pitch is in characters 1 and 2, column pitch in 4 and 5, and character 3 is skipped: "42
  // 25" gives 42 and 25. The length check is needed because substr throws when it starts past the
  // end. Both pitches are overwritten even when f08 is blank; the offsets stay.
  setValue(var::nPpS, rt::expr::val(f08.size() > 3 ? f08.substr(3, 2) : std::string()).value);
  if (const std::string f10 = field("f10"); f10.starts_with("LPT")) setValue(var::cLPT, rt::trimRight(f10));
  if (const std::string f11 = field("f11"); f11.starts_with("HP") || f11.starts_with("EP"))
    setValue(var::cDrucker, rt::trimRight(f11));
}

}  // namespace print
