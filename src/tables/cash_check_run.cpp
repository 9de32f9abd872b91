/*
 * Packs and reindexes the three cash book tables once the user has answered "j"; any other answer
 * goes straight to the closing steps.
 */
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"
#include "tables/check_runs.h"
#include "tables/upkeep.h"
#include "tables/value_names.h"

namespace tables {

using namespace rt::literals;

void KINEU() {
  rt::console::Console& console = rt::console::console();
  console.clear();
  console.clearFields();
  rt::memvars().set(var::antw, " ");
  showCheckWarning();
  if (askAnswer(10, 5, "Programm starten ? (j/n/a)") == "j") {
    console.write(15, 5, "Bitte warten ..... ich arbeite ......");
    // The run mark, exclusive use and upkeep last until the end of this block, so they are
    // released in reverse order before the screen is cleared.
    const rt::db::RunMark running(std::string("Prüflauf Kassenbuch"_cp850));
    ExclusiveUse exclusive;
    Upkeep upkeep("");
    upkeep.packAndIndex({"kbbuch", "kbtext", "kbbetrag"});
    rt::db::current().close();
    upkeep.awaitReading("Prüflauf Kassenbuch beendet."_cp850);
  }
  console.clear();
  endAction();
}

}  // namespace tables
