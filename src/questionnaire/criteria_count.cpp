#include <QWidget>

#include "questionnaire/answer_record.h"
#include "questionnaire/questionnaire.h"
#include "rt/console/progress.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/dialog.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/keys.h"
#include "rt/gui/label.h"
#include "rt/gui/loop_faults.h"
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

constexpr int kWidth = 240;
constexpr int kHeight = 180;

// A small window with the number, centred over `drawingArea` and raised by
// 10; Enter or "OK" closes it. It stands there from the count's start, so
// that the page, which hides the console, shows how far the count is.
class CountWindow {
 public:
  CountWindow(std::string_view cTitle, QWidget& drawingArea)
      : window_(&drawingArea, corner(drawingArea), {kWidth, kHeight}) {
    window_.setObjectName(QStringLiteral("countWindow"));
    window_.setTitle(cTitle);
    window_.setTaskListEntry(true);
    window_.setMinimizeButton(false);
    window_.setMaximizeButton(false);
    working_ = new rt::gui::Label(&window_, {12, (kHeight + 20) / 2 + 8}, {kWidth - 24, 20}, "", Qt::AlignCenter);
    working_->setObjectName(QStringLiteral("working"));
    number_ = new rt::gui::EntryField(&window_, {12, (kHeight - 20) / 2}, {kWidth - 24, 20});
    number_->setObjectName(QStringLiteral("nCount"));
    number_->setTabStop(true);
    auto* ok = new rt::gui::PushButton(&window_, {(kWidth - 72) / 2, 12}, {72, 24}, "OK");
    ok->setObjectName(QStringLiteral("ok"));
    ok->setAction([this] { window_.endLoop(); });
    window_.bindKey(rt::gui::kEnter, [this, ok](const rt::gui::Event&) {
      window_.postActivation(ok);
      window_.dropKey();
    });
    // Not modal yet: no key is read while the count runs.
    window_.show();
    rt::gui::drawPending();
  }

  // A line of the count's progress, drawn at once; no key is taken meanwhile.
  void working(const std::string& line) {
    working_->setCaption(line);
    rt::gui::drawPending();
  }

  void run(int nCount) {
    number_->setData(rt::expr::str({static_cast<double>(nCount)}, 10));
    number_->setFocus();
    // Shown again, now modal.
    window_.hide();
    window_.run();
  }

 private:
  static rt::gui::Pos corner(QWidget& drawingArea) {
    const rt::gui::Pos area = rt::gui::desktopPosition(drawingArea);
    return {area.x + (drawingArea.width() - kWidth) / 2, area.y + (drawingArea.height() - kHeight + 20) / 2};
  }

  rt::gui::Dialog window_;
  rt::gui::Label* working_;
  rt::gui::EntryField* number_;
};

}  // namespace

bool AuswSeite2(std::string_view cSonst1, std::string_view cTitle, QWidget& drawingArea, rt::Date dDat1,
                rt::Date dDat2) {
  const Answers asked = decode(cSonst1);
  rt::db::WorkArea& table = rt::db::current();
  const int sonst1 = table.fieldPos("SONST1");
  const Windows windows{asked.nAnf, asked.nEnd, dDat1, dDat2};
  CountWindow window(cTitle, drawingArea);
  int nCount = 0;
  {
    // Every record is looked at once: the filter is set for what follows.
    table.clearFilter();
    rt::console::Progress progress(table.lastRec(), "Bitte warten ... ",
                                   [&window](const std::string& line) { window.working(line); });
    progress.show(0);
    for (table.goTop(); !table.eof(); table.skip()) {
      progress.step();
      const Answers given = decode(table.characterText(sonst1));
      if (windows.hold(given) && meets(asked, given)) ++nCount;
    }
  }
  table.setFilter([&table, sonst1, windows] { return windows.hold(decode(table.characterText(sonst1))); });
  window.run(nCount);
  return true;
}

}  // namespace questionnaire
