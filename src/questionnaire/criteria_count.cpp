#include <QWidget>

#include "questionnaire/answer_record.h"
#include "questionnaire/questionnaire.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/dialog.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/keys.h"
#include "rt/gui/push_button.h"

namespace questionnaire {

namespace {

// The talk start at or after nAnf, its end at or before nEnd, its date
// within the two dates; an empty date lies before every other.
struct Windows {
  double nAnf;
  double nEnd;
  rt::Date dDat1;
  rt::Date dDat2;

  bool hold(const Answers& talk) const {
    return nAnf <= talk.nAnf && nEnd >= talk.nEnd && dDat1 <= talk.dDat && dDat2 >= talk.dDat;
  }
};

// The answers asked of groups 2 to 6 count by any one of them, each within
// the first-row branch when one is asked; a branch alone counts its cases,
// and a second-row branch only alone.
bool meets(const Answers& asked, const Answers& given) {
  const bool ofBranch = asked.nG1a == 0 || given.nG1a == asked.nG1a;
  const std::pair<int, int> groups[] = {
      {asked.nG2, given.nG2}, {asked.nG3, given.nG3}, {asked.nG4, given.nG4},
      {asked.nG5, given.nG5}, {asked.nG6, given.nG6},
  };
  bool anyGroup = false;
  for (const auto& [wanted, answer] : groups) {
    if (wanted > 0 && wanted == answer && ofBranch) return true;
    anyGroup = anyGroup || wanted > 0;
  }
  if (anyGroup) return false;
  return (asked.nG1a > 0 && given.nG1a == asked.nG1a) || (asked.nG1b > 0 && given.nG1b == asked.nG1b);
}

// A small window with the number, centred over `drawingArea` and raised by
// 10; Enter or "OK" closes it.
void showCount(int nCount, std::string_view cTitle, QWidget& drawingArea) {
  constexpr int kWidth = 240;
  constexpr int kHeight = 180;
  const rt::gui::Pos corner = rt::gui::desktopPosition(drawingArea);
  rt::gui::Dialog window(
      &drawingArea,
      {corner.x + (drawingArea.width() - kWidth) / 2, corner.y + (drawingArea.height() - kHeight + 20) / 2},
      {kWidth, kHeight});
  window.setObjectName(QStringLiteral("countWindow"));
  window.setTitle(cTitle);
  window.setTaskListEntry(true);
  window.setMinimizeButton(false);
  window.setMaximizeButton(false);
  auto* number = new rt::gui::EntryField(&window, {12, (kHeight - 20) / 2}, {kWidth - 24, 20});
  number->setObjectName(QStringLiteral("nCount"));
  number->setTabStop(true);
  number->setData(rt::expr::str({static_cast<double>(nCount)}, 10));
  auto* ok = new rt::gui::PushButton(&window, {(kWidth - 72) / 2, 12}, {72, 24}, "OK");
  ok->setObjectName(QStringLiteral("ok"));
  ok->setAction([&window] { window.endLoop(); });
  window.bindKey(rt::gui::kEnter, [&window, ok](const rt::gui::Event&) {
    window.postActivation(ok);
    window.dropKey();
  });
  number->setFocus();
  window.run();
}

}  // namespace

bool AuswSeite2(std::string_view cSonst1, std::string_view cTitle, QWidget& drawingArea, rt::Date dDat1,
                rt::Date dDat2) {
  const Answers asked = decode(cSonst1);
  rt::db::WorkArea& table = rt::db::current();
  const int sonst1 = table.fieldPos("SONST1");
  const Windows windows{asked.nAnf, asked.nEnd, dDat1, dDat2};
  table.setFilter([&table, sonst1, windows] { return windows.hold(decode(table.characterText(sonst1))); });
  int nCount = 0;
  for (table.goTop(); !table.eof(); table.skip())
    if (meets(asked, decode(table.characterText(sonst1)))) ++nCount;
  showCount(nCount, cTitle, drawingArea);
  return true;
}

}  // namespace questionnaire
