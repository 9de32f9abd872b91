#include "caseops/caseops.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

rt::db::WorkArea& caseArea() { return rt::db::area(tables::kCaseArea); }

// A record without a case number is never kept once the user moves on; at the
// end of the table there is no record to delete.
void leaveShown() {
  rt::db::WorkArea& cases = caseArea();
  if (cases.eof()) return;
  if (cases.get("AUFTRNR").num() <= 0) {
    rt::db::SelectScope selected(tables::kCaseArea);
    tables::Satzdelete();
  }
  cases.unlock(cases.recNo());
}

}  // namespace

bool ZumAnfang() {
  leaveShown();
  caseArea().goTop();
  return true;
}

bool Zurueck() {
  leaveShown();
  caseArea().skip(-1);
  return true;
}

bool Vorwaerts() {
  leaveShown();
  return VorSkip();
}

bool ZumEnde() {
  leaveShown();
  caseArea().goBottom();
  return true;
}

bool VorSkip() {
  rt::db::WorkArea& cases = caseArea();
  if (cases.eof()) return true;
  cases.skip(1);
  if (cases.eof()) cases.goBottom();
  return true;
}

bool IsIndexUnique(int nOrder, const rt::Value& xIndexValue) {
  rt::db::WorkArea& area = rt::db::current();
  const int order = area.order();
  const rt::db::RecNo record = area.recNo();
  area.setOrder(nOrder);
  const bool unique = !area.seek(xIndexValue);
  area.setOrder(order);
  area.goTo(record);
  return unique;
}

}  // namespace caseops
