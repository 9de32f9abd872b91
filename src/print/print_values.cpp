#include "print/print_values.h"

#include "rt/core/memvars.h"

namespace print {

namespace {

const rt::Value* declared(std::string_view name) {
  const rt::Value* value = rt::memvars().find(name);
  return value && !value->isNil() ? value : nullptr;
}

bool textBegins(std::string_view name, std::string_view fallback, std::string_view prefix) {
  return textValue(name, fallback).starts_with(prefix);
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

bool pagePrinterSelected() { return textBegins("cLPT", "LPT1", "LPTA"); }
bool firstPortSelected() { return textBegins("cLPT", "LPT1", "LPT1"); }

bool printingOnPage() { return !textBegins("cLPTSCR", "S", "S"); }
void setPrintingOnPage(bool on) { setValue("cLPTSCR", on ? "P" : "S"); }

bool pageEmpty() {
  const rt::Value* value = declared("lSeiteLeer");
  return !value || !value->isLogical() || value->logical();
}
void setPageEmpty(bool empty) { setValue("lSeiteLeer", empty); }

std::string letterhead() { return textValue("cBriefKopf", "n"); }
void setLetterhead(std::string_view name) { setValue("cBriefKopf", name); }

bool hpPrinter() {
  std::string kind = textValue("cDrucker", "HP").substr(0, 2);
  return kind == "HP" || kind == "Hp" || kind == "hP" || kind == "hp";
}

std::vector<std::string> fontList() {
  std::vector<std::string> names;
  const rt::Value* value = declared("aFonts");
  if (!value || !value->isArray()) return names;
  for (const rt::Value& element : value->elements()) names.push_back(element.isText() ? element.text() : std::string());
  return names;
}

Geometry geometry() {
  return {numberValue("nPoffY", 100), numberValue("nPoffX", 100), numberValue("nPpZ"), numberValue("nPpS")};
}

void setGeometry(const Geometry& geometry) {
  setValue("nPoffY", geometry.offsetY);
  setValue("nPoffX", geometry.offsetX);
  setValue("nPpZ", geometry.rowPitch);
  setValue("nPpS", geometry.columnPitch);
}

}  // namespace print
