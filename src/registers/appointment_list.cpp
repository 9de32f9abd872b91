#include <optional>

#include "invoiceprint/invoiceprint.h"
#include "print/print.h"
#include "registers/internal/appointment_key.h"
#include "registers/registers.h"
#include "rt/console/keys.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/areas_guard.h"
#include "rt/db/workareas.h"
#include "shell/firm.h"
#include "shell/text_mode.h"
#include "tables/tables.h"

namespace registers {

using namespace rt::literals;
using print::Sage;
using rt::Value;

namespace {

constexpr int kDays = 14;
// Follow-ups are listed only this many days ahead.
constexpr int kFollowUpDays = 5;
constexpr int kLastEntryRow = 19;

// Reminders, notes on dunning and the partner firm's follow-ups, by the
// words of the texts the program writes; the partner's old name stands in
// follow-ups stored before the installation named its own.
bool isFollowUp(const std::string& text, const std::string& partnerPhrase) {
  const std::string upper = rt::upper(text);
  for (const std::string& word : {std::string("OMVIRA"), std::string("ERINN"), std::string("MAHN"), partnerPhrase})
    if (upper.find(word) != std::string::npos) return true;
  return false;
}

void heading(const rt::Date& today) {
  Sage(2, 7, Value("T E R M I N E  ab " + today.text() + " bis " + (today + kDays).text()));
  Sage(3, 7, Value(std::string(43, '=')));
  Sage(5, 10, Value("Datum"));
  Sage(5, 21, Value("Text"));
  Sage(6, 10, Value(" "));
}

print::ListLine entryLine(const rt::db::WorkArea& area) {
  const rt::Date date = area.get("datum").date();
  // Adviser and mark two characters each, a blank between them. A text
  // longer than its room goes on below rather than lose its end.
  return print::ListLine()
      .text(1, area.get("berater").text())
      .text(4, area.get("kennz").text())
      .text(7, rt::weekdayName(date.dayOfWeek()).substr(0, 2))
      .fixed(10, Value(date))
      .wrapped(21, area.get("tx").text());
}

bool leaves(int key) { return key == '!' || key == rt::console::key::f(10); }

}  // namespace

void TERMINE(bool atStartUp) {
  rt::console::Console& console = rt::console::console();
  // At start-up as from the menu, the appointments are not left taken.
  const rt::db::AreasGuard areas;
  tables::DBaufmachen("term", "xterm", "S");
  rt::db::WorkArea& area = rt::db::current();
  const rt::Date today = rt::today();
  const rt::Date datbis = today + kDays;
  // The list only shows the partner's name: with a firm file that cannot be
  // read, which the start has told, the partner's notes are known by how they begin.
  const std::optional<shell::Firm> own = shell::shownFirm();
  const std::string partnerPhrase =
      rt::upper(rt::trimRight(own ? invoiceprint::partnerFollowUpPhrase(shell::partnerName(*own)) : "Heute Fax an"));
  // The order is by date: the list reads its fifteen days and not the years
  // of appointments before and after them, which a start-up would wait for.
  area.seek(Value(dateKey(today)), true);
  console.clear();
  print::Drucker_aus();
  int zei = kLastEntryRow + 1;
  bool firstPage = true;
  for (; !area.eof() && area.get("datum").date() <= datbis; area.skip()) {
    const bool followUp = isFollowUp(area.get("tx").text(), partnerPhrase);
    if (area.deleted() || (followUp && area.get("datum").date() > today + kFollowUpDays)) continue;
    const print::ListLine line = entryLine(area);
    if (zei + line.rows() > kLastEntryRow + 1) {
      if (!firstPage) {
        Sage(++zei, 5, Value(" "));
        console.write(++zei, 0, " Weiter mit ENTER ... / F10 = zurück zur Übersicht"_cp850);
        if (leaves(console.readKey())) {
          shell::endAction();
          return;
        }
      }
      console.clear();
      firstPage = false;
      heading(today);
      zei = 6;
    }
    if (followUp) console.setColour("W+/G");
    zei += line.write(zei + 1);
    if (followUp) console.setColour(rt::memvars().text(print::var::cFarbe));
  }
  // An empty list from the menu says so, rather than flashing past as if it
  // had not run; at start-up it costs no key.
  if (firstPage && !atStartUp) {
    heading(today);
    zei = 7;
    Sage(zei, 10, Value("Keine Termine in diesen Tagen."));
  }
  if (!firstPage || !atStartUp) {
    Sage(++zei, 5, Value(" "));
    console.write(++zei, 0, " Weiter mit ENTER ...");
    console.readKey();
  }
  print::Drucker_aus();
  console.clear();
  print::setPrintMargin(0);
}

}  // namespace registers
