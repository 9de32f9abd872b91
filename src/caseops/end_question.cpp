#include <QWidget>

#include "caseform/caseform.h"
#include "caseops/caseops.h"
#include "dialogs/record_lock.h"
#include "dialogs/window_value.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "rt/gui/text_part.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

using namespace rt::literals;

void gather(const rt::Value& aEditControls) {
  if (!aEditControls.isArray()) return;
  for (const rt::Value& control : aEditControls.elements())
    if (auto* part = dynamic_cast<rt::gui::TextPart*>(dialogs::windowOf(control))) part->getData();
}

}  // namespace

rt::gui::Answer AppQuit(QWidget* oDlg1, const rt::Value& aEditControls, const rt::Value& aData1, std::string_view cV) {
  const rt::gui::Answer answer =
      rt::gui::messageBox(dialogs::namedWindow("oCB"), "Bestätigen mit J?"_cp850, "Programm sofort beenden.",
                          rt::gui::Buttons::YesNoCancel, rt::gui::Icon::Question);
  if (answer != rt::gui::Answer::Yes) return answer;
  rt::db::select(tables::kCaseArea);
  rt::db::WorkArea& cases = rt::db::current();
  // At the end of the table there is no case to save or to remember.
  if (!cases.eof()) {
    const rt::db::RecordLock lock = dialogs::lockForWriting(oDlg1);
    gather(aEditControls);
    caseform::storeLastCase();
    cases.commit();
    rt::expr::callIfRegistered("Trckng",
                               {tables::kCaseArea, static_cast<double>(cases.recNo()), aData1, std::string(cV)});
  }
  cases.unlockAll();
  rt::db::closeAll();
  throw rt::ProgramEnd{};
}

}  // namespace caseops
