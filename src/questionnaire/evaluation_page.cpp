#include "questionnaire/answer_record.h"
#include "questionnaire/page.h"
#include "questionnaire/questionnaire.h"
#include "rt/core/codepage.h"
#include "rt/gui/dialog.h"
#include "rt/gui/keys.h"
#include "rt/gui/push_button.h"

namespace questionnaire {

using namespace rt::literals;

namespace {

// The criteria: the answers asked for (0 asks nothing), the time window
// nAnf to nEnd, and the date window.
struct Criteria {
  Answers answers;
  rt::Date dDat1 = rt::Date::fromYmd(2001, 1, 1);
  rt::Date dDat2 = rt::Date::fromYmd(2001, 12, 31);

  Criteria() { answers.nEnd = 24; }
};

// The time and date windows in place of the talk time, and the count.
rt::gui::PushButton& buildWindows(Page& page, QWidget& box, Criteria& criteria) {
  const Layout& l = page.layout();
  const int narrow = l.n30 + l.n20;
  const int from = l.n10 + l.nR3;
  page.text(box, {l.n10, l.nBh}, l.nBl1, "Gesprächszeit:"_cp850);
  page.text(box, {from, l.nBh}, l.n30, "von:");
  page.timeEntry(box, {from + l.n30, l.nBh}, narrow, "nAnf", criteria.answers.nAnf, ZeroTime::Shown);
  page.text(box, {from + l.nR2, l.nBh}, l.n30, "bis:");
  page.timeEntry(box, {from + l.nR2 + l.n30, l.nBh}, narrow, "nEnd", criteria.answers.nEnd, ZeroTime::Shown,
                 rt::gui::DayEnd::Taken);
  page.text(box, {from + 2 * l.nR2, l.nBh}, l.n30, "Dat1:");
  page.dateEntry(box, {from + 2 * l.nR2 + l.n30, l.nBh}, l.nBl1, "dDat1", criteria.dDat1);
  const int last = l.n10 + 2 * l.nR3 + 2 * l.nR2;
  page.text(box, {last, l.nBh}, l.n30, "Dat2:");
  page.dateEntry(box, {last + l.n30, l.nBh}, l.nBl1, "dDat2", criteria.dDat2);
  auto* count = new rt::gui::PushButton(&box, {l.nBG - 2 * l.n30, l.nBh}, {narrow, l.nBh}, "~Zähle"_cp850);
  count->setObjectName(QStringLiteral("zaehle"));
  return *count;
}

}  // namespace

void RadCheck() {
  Criteria criteria;
  rt::gui::PushButton* count = nullptr;
  Page page("evaluationPage", criteria.answers,
            [&](Page& page, QWidget& box) { count = &buildWindows(page, box, criteria); });
  rt::gui::Dialog& window = page.window();
  // A date or time that cannot be read counts nothing and stays to be mended.
  count->setAction([&] {
    if (!page.take()) return;
    AuswSeite2(encodeSonst1(criteria.answers), "Anzahl:", window, criteria.dDat1, criteria.dDat2);
    page.show();
  });
  window.bindKey(rt::gui::alt('Z'), [&window, count](const rt::gui::Event&) { window.postActivation(count); });
  window.run();
}

}  // namespace questionnaire
