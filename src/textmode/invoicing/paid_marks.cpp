#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "caseops/caseops.h"
#include "caseops/screen_lines.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_questions.h"
#include "rt/console/options.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/joined_parts.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/record_lock.h"
#include "rt/db/workareas.h"
#include "shell/text_mode.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"
#include "textmode/invoicing/internal/value_names.h"
#include "textmode/invoicing/invoicing.h"

namespace invoicing {

using print::Sage;

namespace {

constexpr int kHintRow = 8;

// The case confirmed at the prompt, work area 1 standing on it; false when the user left.
bool askCase(std::string& auf) {
  rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  for (;;) {
    rt::memvars().set("auf", std::string(6, ' '));
    caseops::screenHead("S.7  ", "Kennz. bezahlte Fremdleistungen");
    auf = caseops::askOrderNumber(kHintRow);
    if (auf.starts_with("!")) return false;
    rt::db::select(tables::kCaseArea);
    if (cases.seek(rt::Value(auf))) return true;
    Sage(12, 19, "Auftrags-Nr nicht vorhanden");
    rt::console::pause(rt::console::console(), "                   Weiter mit ENTER ...",
                       rt::console::Coming::OnItsOwn);
  }
}

void showHead() {
  const rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  rt::console::console().clear();
  Sage(1, 5,
       "Bestattung:  " +
           rt::joinedParts(" ", {cases.get("anrede").text(), cases.get("vorname").text(), cases.get("name").text()}));
  Sage(2, 5, "Best-Datum:  ");
  Sage(2, 18, cases.get("beerd_dat"));
}

void showLine(const rt::db::WorkArea& lines) {
  Sage(5, 5, "Auftr-Nr        " + rt::formatNumber(lines.get("auftrnr").num(), 6, 0));
  Sage(6, 5, "Artikel-Nr      " + lines.get("zugr_z_st").text());
  Sage(7, 5, "Artikel-Text    " + lines.get("bezeichf1").text());
  Sage(8, 5, "Artikel-Text    " + lines.get("bezeichf2").text());
  Sage(9, 5,
       "Betrag / " + print::textValue(var::w_g, "") + "    " +
           rt::formatNumber(lines.get(print::fieldNamedBy(var::b_g)).num(), 8, 2));
  Sage(10, 5, "Kennz bezahlt   " + lines.get("kzbez").text());
}

// A line the clerk marked, held locked until the marks are stored.
struct Marked {
  rt::db::RecNo record;
  rt::db::RecordLock lock;
};

// "b" marks the line paid, a blank passes it; anything else is asked again.
// A marked line is locked at once: stored anew or deleted at another station
// while it was shown, a mark in the old record would be lost, and the lock
// tells the clerk.
std::optional<Marked> askPaid(rt::db::WorkArea& lines, std::string& antw) {
  rt::console::Console& console = rt::console::console();
  // One line after the other: the Enter after "b" must not pass the next.
  const rt::console::AnswersWaitForEnter answersWait;
  for (;;) {
    // A refused answer is not left standing for the next keys to join.
    antw = " ";
    Sage(12, 5, "wenn bezahlt = b eingeben (sonst leer)");
    console.addField(shell::bindText(antw));
    console.read();
    if (antw == "b") {
      std::optional<rt::db::RecordLock> lock = tables::lockedRecord();
      if (!lock) return std::nullopt;
      return Marked{lines.recNo(), std::move(*lock)};
    }
    if (antw == " ") return std::nullopt;
  }
}

// The marks of the case's lines are stored together once every line is
// answered: all of them, or none when the store is cut off.
void storeMarks(rt::db::WorkArea& lines, const std::string& auf, const std::vector<Marked>& marked) {
  if (marked.empty()) return;
  static_cast<void>(tables::storeWhole("Bezahlte Fremdleistungen zu Auftrag " + rt::trim(auf), [&] {
    for (const Marked& line : marked) {
      lines.goTo(line.record);
      lines.put("kzbez", "b");
    }
    lines.commit();
    return true;
  }));
}

}  // namespace

void PROFF() {
  rt::memvars().set("schdat", "1010000");
  tables::DATEI();
  std::string auf;
  if (askCase(auf)) {
    showHead();
    rt::db::select(tables::kOrderLineArea);
    rt::db::WorkArea& lines = rt::db::current();
    std::string antw;
    std::vector<Marked> marked;
    static_cast<void>(lines.seek(rt::Value(auf)));
    for (; !lines.eof() && rt::formatNumber(lines.get("auftrnr").num(), 6, 0) == auf; lines.skip()) {
      if (!lines.get("kennz").text().starts_with("2")) continue;
      showLine(lines);
      if (std::optional<Marked> line = askPaid(lines, antw)) marked.push_back(std::move(*line));
    }
    storeMarks(lines, auf, marked);
    print::Drucker_aus();
  }
  shell::endAction();
}

}  // namespace invoicing
