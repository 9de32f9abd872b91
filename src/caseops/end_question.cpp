#include <QWidget>

#include "caseform/caseform.h"
#include "caseops/caseops.h"
#include "dialogs/record_lock.h"
#include "dialogs/window_value.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/workareas.h"
#include "tables/work_areas.h"

namespace caseops {

using namespace rt::literals;

rt::gui::Answer AppQuit(QWidget* oDlg1, const rt::Value& aEditControls, const rt::Value& aData1, std::string_view cV) {
  const rt::gui::Answer answer =
      rt::gui::messageBox(dialogs::namedWindow("oCB"), "Bestätigen mit J?"_cp850, "Programm sofort beenden.",
                          rt::gui::Buttons::YesNoCancel, rt::gui::Icon::Question);
  if (answer != rt::gui::Answer::Yes) return answer;
  rt::db::select(tables::kCaseArea);
  rt::db::WorkArea& cases = rt::db::current();
  // At the end of the table, or when another station deleted the case
  // meanwhile, there is no case to save or to remember. A wait given up, or
  // a save taken back, keeps the form with what was typed.
  std::optional<rt::db::RecordLock> lock = cases.eof() ? std::nullopt : dialogs::lockForWriting(oDlg1);
  if (!lock && !cases.eof() && !cases.deleted()) return rt::gui::Answer::Cancel;
  if (lock) {
    if (!caseform::storeCase(aEditControls, aData1, cV, oDlg1)) return rt::gui::Answer::Cancel;
    caseform::storeLastCase();
    lock->release();
  }
  cases.unlockAll();
  rt::db::closeAll();
  throw rt::ProgramEnd{};
}

}  // namespace caseops
