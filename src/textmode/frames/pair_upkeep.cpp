/*
 * Brings the two currency amounts of a stored pair back into step, and turns the leading currency
 * over on request. The three pair procedures work on whatever record is current, so their caller
 * has to select it first.
 */
#include <string>
#include <string_view>

#include "print/print_state.h"
#include "print/print_values.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "shell/money_pair.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "textmode/frames/frames.h"
#include "textmode/frames/value_names.h"

namespace frames {

namespace {

// The pair of the current record in step from its leading side.
void keepInStep(std::string_view dm, std::string_view eur) {
  rt::db::WorkArea& area = rt::db::current();
  const shell::MoneyPair stored{area.get(dm).num(), area.get(eur).num()};
  const shell::MoneyPair kept = shell::inStep(stored);
  // Writes only a side that changed: with D leading and a factor of 2, 100/60 becomes 100/50 by
  // one write, and 100/50.01 by none.
  if (kept.dm != stored.dm) area.put(dm, kept.dm);
  if (kept.eur != stored.eur) area.put(eur, kept.eur);
}

}  // namespace

void EUROINV() { keepInStep("ek_preis", "ek_preiseu"); }
void EUROBEST() { keepInStep("vbetrag", "vbetrageu"); }
void EUROFRIE() { keepInStep("betrag", "betrageu"); }

void EUROX() {
  rt::Memvars& values = rt::memvars();
  const std::string prog = print::textValue(var::prog, "");
  if (!prog.starts_with("x") && !prog.starts_with("X")) return;
  tables::DBaufmachen(shell::kSettingsTable, "", "E");
  rt::db::WorkArea& settings = rt::db::current();
  // Whatever does not start with D turns to D, so a blank setting becomes D.
  const std::string leading = settings.get("dmeu").text().starts_with("D") ? "E" : "D";
  settings.put("dmeu", leading);
  values.set(var::xdmeu, leading);
  values.set(var::cLon, settings.get("loc_or_net").text());
  print::Sage(1, 76, leading + "/" + values.text(var::cLon));
  // Blanking prog uses the request up: a second call returns at the prefix test.
  values.set(var::prog, " ");
  settings.close();
}

}  // namespace frames
