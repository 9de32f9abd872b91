/*
 * Asks which workstation this computer is and stores the answer in the settings table. One list of
 * stations serves both the menu on screen and the lookup of the typed choice, and the record is
 * written only after a match and a successful lock.
 */
#include <algorithm>

#include "rt/console/console.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "shell/menus.h"
#include "shell/text_mode.h"
#include "shell/workstations.h"
#include "tables/opener.h"

namespace shell {

using namespace rt::literals;

void PC_konfigurieren() {
  rt::console::Console& console = rt::console::console();
  console.clear(4, 0, rt::console::kLastRow, rt::console::kLastColumn);
  console.write(5, 5, "Wählen Sie Ihren Arbeitsplatz:"_cp850);
  int row = 6;
  const std::vector<Workstation> stations = workstations();
  for (const Workstation& station : stations)
    if (!station.choice.empty()) console.write(row++, 5, station.choice + " = " + station.label);
  console.write(19, 5, mainComputerHint());
  console.write(20, 5, "Welches ist dieser Arbeitsplatz? ");
  std::string entry(2, ' ');
  console.addField(bindText(entry));
  console.read();
  tables::DBaufmachen("mwstdat", "", "S");
  rt::db::WorkArea& settings = rt::db::current();
  // The entry is two places wide, so a typed "1" arrives as "1 " and is compared by its beginning.
  // The empty choice is left out because every text starts with it.
  const auto chosen = std::find_if(stations.begin(), stations.end(), [&entry](const Workstation& station) {
    return !station.choice.empty() && entry.starts_with(station.choice);
  });
  if (chosen != stations.end() && tables::Satzsperren()) {
    settings.put("netver", chosen->netver);
    settings.put("qzver", chosen->qzver);
    settings.put("system", chosen->system);
    settings.commit();
  }
  settings.close();
}

}  // namespace shell
