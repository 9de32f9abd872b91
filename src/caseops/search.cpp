#include <QWidget>
#include <optional>

#include "caseops/case_table.h"
#include "caseops/caseops.h"
#include "caseops/search_text.h"
#include "rt/core/collation.h"
#include "rt/db/notices.h"
#include "rt/expr/conversions.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string> searchText(std::string_view typed) {
  if (typed.empty()) return std::nullopt;
  const std::string prefix = rt::upper(typed.substr(0, 2));
  if (prefix == "V " || prefix == "A " || prefix == "S ") return std::string(typed);
  if (static_cast<unsigned char>(typed.front()) > 64) return "V " + std::string(typed);
  return std::nullopt;
}

void Suchen(QWidget* oDlg1, rt::Value& aData1, int nXsize, int nYsize) {
  rt::db::WorkArea& cases = caseArea();
  // While the user answers, the case shown stays current: every way out that
  // finds no case ends on it.
  const rt::db::RecNo shown = cases.recNo();
  {
    rt::db::NoticePause pause(tables::kCaseArea);
    cases.setOrder(1);
    for (std::string title = "Auftrag-Nr. eingeben :";; title = "Andere Auftrag-Nr. :") {
      const std::string cSuch = askNumber("      ", title, oDlg1, nXsize, nYsize);
      if (cSuch.empty()) break;
      std::optional<std::string> key;
      if (isDigit(cSuch.front())) {
        key = keyOfAnswer(cSuch);
      } else if (searchText(cSuch)) {
        key = BestSuch(cSuch, tables::caseNumberKey(shownNumber()), oDlg1);
        // Esc on a case at the end of the table, or a pick past the last entry.
        if (rt::expr::val(*key).value == 0) break;
      }
      if (key && cases.seek(rt::Value(*key))) break;
      cases.goTo(shown);
    }
  }
  aData1 = recordImage();
  if (oDlg1 != nullptr) oDlg1->setFocus();
}

}  // namespace caseops
