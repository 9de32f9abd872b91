/*
 * Lets the clerk pick a case for an invoice, a supplement or a statement, holds the stored order
 * lines of that section and loads them into the editor's table. prepare() asks until a case is
 * found, confirmed and its lines are held, then copies the held records into numbered lines and
 * into run.carried. takeOverStoredMeanwhile() works later on the same EditorRun and looks for
 * lines the section has gained since; it depends on auf, nt and held being filled. Both move the
 * record pointer of the shared order line work area.
 */
#include <string>
#include <vector>

#include "caseops/caseops.h"
#include "caseops/screen_lines.h"
#include "print/print_state.h"
#include "print/screen_questions.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/console/word_cut.h"
#include "rt/core/codepage.h"
#include "rt/core/joined_parts.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/edit_base.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/text_mode.h"
#include "tables/table_sets.h"
#include "tables/waits.h"
#include "tables/work_areas.h"
#include "textmode/invoicing/internal/sections.h"

namespace invoicing {

using namespace rt::literals;
using print::Sage;

namespace {

constexpr int kHintRow = 12;
// Below the hint box.
constexpr int kMessageRow = 16;
// Below the editor's lines and the print questions alike.
constexpr int kStoreQuestionRow = 22;

struct Heading {
  const char* number;
  const char* title;
};

// Statement leaves the switch and takes the return below it, so a value outside the enum gets a
// heading too.
Heading heading(Kind kind) {
  switch (kind) {
    case Kind::Invoice: return {"1.3  ", "Rechnung-Eigenleistungen-1"};
    case Kind::Supplement: return {"1.4  ", "Rechnung-Eigenleistungen-2"};
    case Kind::Statement: break;
  }
  return {"1.5  ", "Aufstellung"};
}

// The mark in field rn that tells the sections of one case apart. It is compared with == against
// the stored text, so the invoice's mark has to stay one blank and not become an empty string.
std::string section(Kind kind) {
  switch (kind) {
    case Kind::Invoice: break;
    case Kind::Supplement: return "2";
    case Kind::Statement: return "3";
  }
  return " ";
}

void pauseBelow() {
  rt::console::pause(rt::console::console(), "                   Weiter mit ENTER ...", rt::console::Coming::OnItsOwn);
}

void tell(const std::string& message) {
  Sage(kMessageRow, 19, message);
  pauseBelow();
}

// Why the held lines of the section cannot be edited; empty when they can.
std::string refusal(const EditorRun& run) {
  rt::db::WorkArea& lines = rt::db::area(tables::kOrderLineArea);
  const std::string number = rt::trim(run.auf);
  const std::vector<rt::db::RecNo>& records = run.held.records();
  // Checked before the amounts, because prepare() numbers the lines from 1 and uses that number as
  // an index into run.carried. The 27 in the message is written out and does not follow kLines.
  if (records.size() > static_cast<std::size_t>(kLines))
    return "Auftrag " + number + ": " + std::to_string(records.size()) + std::string(" Zeilen, höchstens 27."_cp850);
  // Moves the area's record pointer. The first amount that does not fit ends the search, so the
  // clerk is told of one amount at a time.
  for (rt::db::RecNo record : records) {
    lines.goTo(record);
    for (const char* field : {"betrag", "betrageu"}) {
      const double amount = lines.get(field).num();
      if (!fitsLine(amount))
        return "Auftrag " + number + ": Betrag " + rt::trim(rt::formatNumber(amount, 12, 2)) + " passt in keine Zeile.";
    }
  }
  return {};
}

// Holds the lines of the run's section that are not held yet; false when the
// user gave up at a line another station holds.
bool holdLines(EditorRun& run) {
  rt::db::WorkArea& lines = rt::db::area(tables::kOrderLineArea);
  const auto ofSection = [&lines, &run] { return lines.get("rn").text() == run.nt; };
  // Under the question: the line, the station holding it and what it does there.
  const auto again = [&lines] {
    // Starts blank at each question, so a plain Enter counts as giving up; only a lower case j
    // tries again.
    std::string answer = " ";
    // Wrapped at 60 characters, the same width the blanks below wipe out.
    const std::vector<std::string> held = rt::console::wordLines(tables::heldRecord(lines).sentence(), 60);
    for (std::size_t row = 0; row < held.size(); ++row) Sage(kMessageRow + 1 + static_cast<int>(row), 19, held[row]);
    Sage(kMessageRow, 19, "Rechnung wird schon bearbeitet! Nochmal?");
    rt::console::console().addField(shell::bindText(answer));
    rt::console::console().read();
    // Runs to held.size() inclusive, for the question's own row and one row per wrapped line: two
    // lines clear rows 16, 17 and 18.
    for (std::size_t row = 0; row <= held.size(); ++row)
      Sage(kMessageRow + static_cast<int>(row), 19, std::string(60, ' '));
    return answer == "j";
  };
  return run.held.holdAll(run.auf, rt::expr::val(run.auf).value, ofSection, again);
}

void showCase(const rt::db::WorkArea& cases) {
  Sage(7, 19,
       "Bestattung:  " +
           rt::joinedParts(" ", {cases.get("anrede").text(), cases.get("vorname").text(), cases.get("name").text()}));
  Sage(8, 19, "gestorben:  ");
  Sage(8, 32, cases.get("gestorben"));
}

void takeNames(EditorRun& run, const rt::db::WorkArea& cases) {
  run.zvorname = cases.get("vorname").text();
  run.zname = cases.get("name").text();
  run.zansp_name = cases.get("ansp_name").text();
  run.zansp_vname = cases.get("ansp_vname").text();
}

// The section's lines held in run.held; false, with nothing held, when they
// are refused or given up.
bool holdSection(EditorRun& run) {
  // The lines are held before they are judged, since refusal() reads run.held.
  if (!holdLines(run)) return false;
  const std::string refused = refusal(run);
  if (refused.empty()) return true;
  // Released before the message, so nothing stays held while it waits for Enter.
  run.held.releaseAll();
  tell(refused);
  return false;
}

}  // namespace

// True when the store may go ahead: either the section gained no line, or the clerk chose to
// replace the added ones and they are now held too. False leaves the other station's lines as they
// are, and the clerk has been told.
bool takeOverStoredMeanwhile(EditorRun& run) {
  rt::db::WorkArea& lines = rt::db::area(tables::kOrderLineArea);
  const double caseNumber = rt::expr::val(run.auf).value;
  bool added = false;
  // The result can be ignored, because the loop compares the case number itself and does not run
  // when the seek ends on another case or at the end.
  static_cast<void>(lines.seek(rt::Value(run.auf), false));
  // Stops at the first line of this section that run.held lacks; one is enough to ask. Lines of
  // other sections of the same case are passed over.
  for (; !added && !lines.eof() && lines.get("auftrnr").num() == caseNumber; lines.skip())
    added = lines.get("rn").text() == run.nt && !run.held.holds(lines.recNo());
  if (!added) return true;
  const char answer =
      print::askUntil(kStoreQuestionRow, 6, "Rechnung inzwischen an anderer Station gespeichert! Ersetzen? (j/n)", "jn",
                      rt::console::Coming::OnItsOwn);
  Sage(kStoreQuestionRow, 6, std::string(73, ' '));
  // holdLines() takes only what is not held yet, here the added lines. Giving up at one of them
  // ends the same way as answering n.
  if (answer == 'j' && holdLines(run)) return true;
  Sage(kStoreQuestionRow, 6, "Rechnung nicht gespeichert: die Zeilen der anderen Station bleiben.");
  pauseBelow();
  return false;
}

bool prepare(EditorRun& run) {
  // Set ahead of DATEI(), the order PROFF() keeps as well; the work areas are used only after that
  // call.
  rt::memvars().set("schdat", "1110010");
  tables::DATEI();
  const Heading head = heading(run.kind);
  const std::string doing = rt::trim(head.number) + " " + head.title;
  rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  // An unknown number, an n at the confirmation and a section that cannot be held all come back
  // here for another number; only an answer starting with ! leaves without a case.
  for (;;) {
    rt::memvars().set("auf", std::string(6, ' '));
    caseops::screenHead(head.number, head.title);
    // Set back to the bare heading each round, so a case that was turned down is no longer named.
    rt::db::setStationActivity(doing);
    run.auf = caseops::askOrderNumber(kHintRow);
    if (run.auf.starts_with("!")) return false;
    if (!cases.seek(rt::Value(run.auf))) {
      Sage(8, 19, "Auftrags-Nr nicht vorhanden");
      pauseBelow();
      continue;
    }
    if (!run.statement()) run.zkzoffge = cases.get("kzoffge").text();
    // What other stations are told this one does, should it hold what they wait for.
    rt::db::setStationActivity(doing + ": Auftrag " + rt::trim(run.auf));
    showCase(cases);
    // Needed before holdSection(), which picks the lines whose rn equals run.nt.
    run.nt = section(run.kind);
    takeNames(run, cases);
    // On n the right side is not evaluated, so no line is held for a case the clerk rejects.
    if (print::askUntil(10, 19, "Alle Eingaben O.K. ? ( j / n )", "jn") == 'j' && holdSection(run)) break;
  }
  rt::db::select(tables::kOrderLineArea);
  rt::db::WorkArea& lines = rt::db::current();
  int number = 0;
  // Lines count from 1 in the order of the held records, so element 0 of run.carried is not filled
  // here. The limit in refusal() bounds the index.
  for (rt::db::RecNo record : run.held.records()) {
    lines.goTo(record);
    ++number;
    setLine(number, lineFromStored(number, lines, run.form()));
    const std::vector<rt::Value> stored = rt::db::recordValues(lines);
    run.carried[static_cast<std::size_t>(number)] = rt::Array(stored.begin(), stored.end());
  }
  // Three held records give aufzei 3 and merkzei 4; a section without lines gives 0 and 1.
  run.aufzei = number;
  run.merkzei = number + 1;
  return true;
}

}  // namespace invoicing
