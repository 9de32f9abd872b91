/*
 * Finds a case's record by its number and hands out its fields as text or numbers, with the name
 * lines joined from them. The readers take the record the case area stands on, so seekCase has to
 * succeed first; it tells the user when the case is missing.
 */
#include "invoiceprint/internal/case_record.h"

#include "rt/core/joined_parts.h"
#include "rt/core/value.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/message_box.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace invoiceprint {

namespace {

rt::db::WorkArea& cases() { return rt::db::area(tables::kCaseArea); }

}  // namespace

bool seekCase(std::string_view cAuf, QWidget* owner) {
  if (cases().seek(rt::Value(caseKey(cAuf)))) return true;
  rt::gui::messageBox(owner, "Auftrag " + rt::trim(cAuf) + " ist nicht vorhanden.", "Drucken", rt::gui::Buttons::Ok,
                      rt::gui::Icon::Warning);
  return false;
}

// The key is made from the number's value, so "4711" and "  4711" give the same one.
std::string caseKey(std::string_view cAuf) { return tables::caseNumberKey(rt::expr::val(cAuf).value); }

std::string caseText(std::string_view field) { return cases().get(field).text(); }

std::string caseTrimmed(std::string_view field) { return rt::trimRight(caseText(field)); }

double caseNumber(std::string_view field) { return cases().get(field).num(); }

std::string deceasedLine() { return rt::joinedParts(" ", {caseText("anrede"), caseText("vorname"), caseText("name")}); }

std::string contactLine() { return rt::joinedParts(" ", {caseText("ansp_vname"), caseText("ansp_name")}); }

}  // namespace invoiceprint
