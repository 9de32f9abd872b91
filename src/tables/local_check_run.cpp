/*
 * Packs and reindexes the tables in this workstation's local directory while a notice stands on
 * the screen. Inside one block ineuxc marks the run, takes exclusive use and erases scratch files
 * in the data directory, then works through the local tables in groups, packing a group before its
 * indexes are built.
 */
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"
#include "tables/check_runs.h"
#include "tables/opener.h"
#include "tables/upkeep.h"

namespace tables {

namespace {

using namespace rt::literals;

void showNotice() {
  rt::console::Console& console = rt::console::console();
  console.write(5, 5, "Prüflauf / Indizierung der Dateien,"_cp850);
  console.write(6, 5, "die sich nur auf diesem Arbeitsplatz befinden.");
  console.write(7, 5, "Achtung, alle Index-Bereiche werden neu gesetzt !!!");
  console.write(8, 5, "Während dieser Zeit darf auf den anderen Plätzen"_cp850);
  console.write(9, 5, "in der Bestattungs-Verwaltung gearbeitet werden.");
  console.write(15, 5, "Bitte warten ..... ich arbeite ......");
}

}  // namespace

void ineuxc() {
  rt::console::Console& console = rt::console::console();
  console.clear();
  showNotice();
  {
    // The guards are locals of this block and end in reverse order, exclusive use before the run's
    // mark, and both before the screen is cleared. An error on the way ends them too.
    const rt::db::RunMark running(std::string("Prüflauf dieses Arbeitsplatzes"_cp850));
    ExclusiveUse exclusive;
    Upkeep::eraseScratchFiles(dataDirectory());
    Upkeep upkeep("C:\\QIRA\\");
    upkeep.pack(
        {"best", "vv", "auftr", "arb", "art", "vers", "lzu", "txdat", "abest", "avv", "aauftr", "aarb", "gesamt"});
    // Longer than the list packed above: serie, folge and term are reindexed without packing, as
    // are adran and plzan below.
    upkeep.reindex({"best", "vv", "auftr", "arb", "art", "vers", "lzu", "txdat", "abest", "avv", "aauftr", "aarb",
                    "gesamt", "serie", "folge", "term"});
    upkeep.pack({"vbest", "vvv", "vauftr", "varb"});
    upkeep.reindex({"vbest", "vvv", "vauftr", "varb", "adran", "plzan"});
    upkeep.packAndIndex({"kbbuch", "kbtext", "kbbetrag"});
    rt::db::current().close();
    upkeep.awaitReading();
  }
  console.clear();
}

}  // namespace tables
