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
  for (const Workstation& station : workstations())
    if (!station.choice.empty())
      console.write(row++, 5, std::string(station.choice) + " = " + std::string(station.label));
  console.write(19, 5, "(Hauptrechner = PC zur Verbindung mit Quellbrunn)");
  console.write(20, 5, "Welches ist dieser Arbeitsplatz? ");
  std::string entry(2, ' ');
  console.addField(bindText(entry));
  console.read();
  tables::DBaufmachen("mwstdat", "", "S");
  tables::Satzsperren();
  rt::db::WorkArea& settings = rt::db::current();
  for (const Workstation& station : workstations()) {
    if (station.choice.empty() || !entry.starts_with(station.choice)) continue;
    settings.put("netver", std::string(station.netver));
    settings.put("qzver", std::string(station.qzver));
    settings.put("system", std::string(station.system));
    settings.commit();
    break;
  }
  settings.close();
}

}  // namespace shell
