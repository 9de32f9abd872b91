/*
 * Reaches the case record through the one fixed work area, so each call sees whichever record is
 * current there, and turns prompt answers into index keys.
 */
#include "caseops/case_table.h"

#include "dialogs/modal_dialog.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/expr/registry.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace caseops {

rt::db::WorkArea& caseArea() { return rt::db::area(tables::kCaseArea); }

double shownNumber() { return caseArea().get("AUFTRNR").num(); }

rt::Value recordImage() {
  return rt::expr::callIfRegistered("SatzGet", {tables::kCaseArea, static_cast<double>(caseArea().recNo())});
}

std::string askNumber(std::string_view offered, std::string_view title, QWidget* owner, int width, int height) {
  // F10 hands the entry back with the blanks it was offered with.
  return rt::trim(dialogs::Modaldialog(offered, title, owner, width, height));
}

std::string keyOfAnswer(std::string_view answer) {
  // Only the first six characters count, so "0047119" is read as 4711; an empty answer passes
  // substr without throwing.
  return tables::caseNumberKey(rt::expr::val(answer.substr(0, 6)).value);
}

}  // namespace caseops
