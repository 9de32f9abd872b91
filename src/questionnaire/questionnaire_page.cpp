#include "dialogs/record_lock.h"
#include "questionnaire/answer_merge.h"
#include "questionnaire/answer_record.h"
#include "questionnaire/page.h"
#include "questionnaire/questionnaire.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/dialog.h"
#include "rt/gui/message_box.h"
#include "tables/work_areas.h"

namespace questionnaire {

using namespace rt::literals;

namespace {

void buildTalkTime(Page& page, QWidget& box, Answers& values) {
  const Layout& l = page.layout();
  page.text(box, {l.n10, l.nBh}, l.nBl1, "Gesprächszeit:"_cp850);
  page.text(box, {l.n10 + l.nR3, l.nBh}, l.n30, "von:");
  page.timeEntry(box, {l.n10 + l.nR3 + l.n30, l.nBh}, l.nBl1, "nAnf", values.nAnf, ZeroTime::Empty);
  page.text(box, {l.n10 + 2 * l.nR3, l.nBh}, l.n30, "bis:");
  page.timeEntry(box, {l.n10 + 2 * l.nR3 + l.n30, l.nBh}, l.nBl1, "nEnd", values.nEnd, ZeroTime::Empty,
                 rt::gui::DayEnd::Taken);
  page.text(box, {l.n10 + 3 * l.nR3, l.nBh}, l.n30, "Dat:");
  page.dateEntry(box, {l.n10 + 3 * l.nR3 + l.n30, l.nBh}, l.nBl1, "dDat", values.dDat);
}

}  // namespace

void Radio() {
  rt::db::SelectScope caseArea(tables::kCaseArea);
  rt::db::WorkArea& record = rt::db::current();
  if (!record.isOpen() || record.eof()) {
    rt::gui::alert(nullptr, "Es ist kein Auftrag gewählt, in dem die Antworten gespeichert werden könnten."_cp850,
                   "Statistik-Seite");
    return;
  }
  Answers values = readAnswers(record);
  Page page("questionnairePage", values, [&values](Page& page, QWidget& box) { buildTalkTime(page, box, values); });
  rt::gui::Dialog& window = page.window();
  // Every way out writes what was changed, once every time and date typed
  // reads; a refused one keeps the page open on its field. A page only looked
  // at leaves the record as it was. A record another station holds is waited
  // for; a close that arrives meanwhile (a second Esc) has nothing more to
  // do. What another station stored in the case since the page opened stays.
  const Answers read = values;
  bool closing = false;
  window.setCloseHandler([&] {
    if (closing || !page.take()) return false;
    if (values == read) return true;
    closing = true;
    // Given up, the page stays with what was chosen; a case deleted meanwhile has nothing to keep.
    if (!dialogs::Satzsp()) {
      closing = false;
      return record.deleted();
    }
    const std::string name = "Auftrag " + rt::trim(rt::expr::str(record.get("AUFTRNR").numberWithFormat()));
    const Answers stored = readAnswers(record);
    writeAnswers(record, mergeAnswers(read, stored, values, &window, name));
    return true;
  });
  window.run();
}

}  // namespace questionnaire
