/*
 * Runs the menu actions that thin out the cash book and the appointments, and one that packs four
 * tables and rebuilds their indexes. Both purges share one dialogue, which leaves its answers in
 * the named values edatum and eberater; the caller reads them once the user has confirmed and
 * turns them into a condition for the pack. finish() closes both purges, confirmed or not, so the
 * answers are read before it.
 */
#include "tables/purges.h"

#include <string>
#include <string_view>

#include "rt/console/entry_field.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "tables/build_progress.h"
#include "tables/opener.h"
#include "tables/upkeep.h"
#include "tables/value_names.h"

namespace tables {

namespace {

using namespace rt::literals;

struct PurgeScreen {
  std::string_view title;
  std::string_view number;
  std::string_view datePrompt;
  int defaultAge;  // days before today
  // When false, eberater is neither preset nor asked for.
  bool askAdviser;
};

// The field starts one blank after the prompt: 26 characters from column 5 put it at column 32.
// The length is counted in bytes, so a prompt with umlauts must already be in code page 850, where
// each takes one byte.
void addFieldAfter(int row, int column, std::string_view prompt, std::string_view value) {
  rt::console::Console& console = rt::console::console();
  console.write(row, column, prompt);
  console.addField(row, column + static_cast<int>(prompt.size()) + 1, rt::console::bindNamedValue(std::string(value)));
}

// The dialogue of both purges; true when the user confirmed with "j".
bool confirmed(const PurgeScreen& screen) {
  rt::Memvars& values = rt::memvars();
  rt::console::Console& console = rt::console::console();
  values.set(var::ueb, std::string(screen.title));
  console.clear();
  console.clearFields();
  rt::expr::callIfRegistered("BILD");
  values.set(var::antw, " ");
  // With 90 days, 15 March 2024 offers 16 December 2023.
  values.set(var::edatum, rt::today() - screen.defaultAge);
  if (screen.askAdviser) values.set(var::eberater, "9");
  console.write(2, 2, screen.number);
  console.write(2, 9, values.text(var::ueb));
  console.write(3, 50, rt::today().text());
  console.write(3, 65, rt::timeText());
  addFieldAfter(6, 5, screen.datePrompt, var::edatum);
  console.write(6, 42, "sollen gelöscht werden "_cp850);
  if (screen.askAdviser) addFieldAfter(7, 5, "für Berater Nr.(9=alle) "_cp850, var::eberater);
  console.read();
  // Only a small j, n or a at the start counts; other input is blanked and the question comes
  // again.
  for (;;) {
    addFieldAfter(9, 5, "ACHTUNG: löschen ????? (j/n/a) ?"_cp850, var::antw);
    console.read();
    const std::string antw = values.text(var::antw);
    if (antw.starts_with("n") || antw.starts_with("a")) return false;
    if (antw.starts_with("j")) break;
    values.set(var::antw, " ");
  }
  console.write(13, 5, "Bitte warten ..........");
  return true;
}

void finish() {
  rt::console::console().clear();
  endAction();
}

// The records the condition selects go in the pack itself, on the exclusive
// open: one pass over the table whatever its size, and a run cut off midway
// leaves the table as it was.
void purge(const char* table, const char* index, const rt::db::Condition& condition) {
  DBaufmachen(table, index, "E");
  // Built after the open, since it takes the current area, and kept until the pack has returned.
  const BuildProgress progress(rt::db::current());
  rt::db::current().pack(condition);
}

}  // namespace

void LOEBUCH() {
  if (confirmed({"Löschen Kassenbuch-Eintragungen"_cp850, "6.8  ", "Alle Eingaben vor dem ....", 90, false})) {
    const rt::Date limit = rt::memvars().date(var::edatum);
    // The day itself stays. An entry without a date goes too, since an empty date compares as
    // earlier.
    purge("kbbuch", "xkbbuch", [limit] { return rt::db::current().get("DATUM").date() < limit; });
  }
  finish();
}

// Looks for a match on a shared open first, so that the exclusive open and the pack happen only
// when there is something to delete. Adviser numbers match by their beginning: "3" also takes
// "31". A mark in the first place of KENNZ keeps an appointment.
bool purgeAppointments(rt::Date before, const std::string& adviser) {
  DBaufmachen("term", "xterm", "S");
  // The exclusive open for the pack comes into this same area.
  rt::db::WorkArea& area = rt::db::current();
  const rt::db::Condition due = [&area, before, adviser] {
    return area.get("DATUM").date() < before && area.get("KENNZ").text().starts_with(" ") &&
           (adviser == "9" || area.get("BERATER").text().starts_with(adviser));
  };
  area.setFilter(due);
  area.goTop();
  // Under the filter, the end right after goTop() means that no record is due.
  if (area.eof()) return false;
  purge("term", "xterm", due);
  return true;
}

// The && keeps the purge from running after a refusal; the message appears only when the user
// confirmed and nothing matched.
void LOETERM() {
  if (confirmed({"Löschen Termine"_cp850, "5.3  ", "Alle Termine vor dem ....", 0, true}) &&
      !purgeAppointments(rt::memvars().date(var::edatum), rt::memvars().text(var::eberater))) {
    rt::console::Console& console = rt::console::console();
    console.clear();
    console.write(5, 5, "Datum nicht gefunden !!!");
    rt::console::pause(console, "Weiter mit ENTER ...", rt::console::Coming::OnItsOwn);
  }
  finish();
}

void REORG() {
  rt::console::Console& console = rt::console::console();
  console.clear();
  console.write(3, 5, "WICHTIG: SCHALTEN SIE IHREN DRUCKER EIN !!!");
  console.write(5, 5, "BITTE NICHT STÖREN - ICH ARBEITE"_cp850);
  // Indexes are built after the pack because packing renumbers the records they point to.
  for (const char* table : {"best", "vv", "auftr", "vers"}) {
    DBaufmachen(table, "", "E");
    packTable(dataDirectory(), table);
    buildIndexes(dataDirectory(), table);
    rt::db::closeAll();
  }
}

}  // namespace tables
