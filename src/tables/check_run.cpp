#include <string>

#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/tablefiles.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"
#include "rt/os/listing.h"
#include "tables/catalogue.h"
#include "tables/check_runs.h"
#include "tables/extension.h"
#include "tables/opener.h"
#include "tables/upkeep.h"
#include "tables/value_names.h"

namespace tables {

namespace {

using namespace rt::literals;

constexpr std::string_view kStaging = "C:\\QIRA\\QZ\\";

// tbest must hold best's fields, in best's order, then the tracking fields.
// A missing one is made with that structure, so that change tracking finds it.
// The scratch table stays; tbest becomes its copy whole or not at all, since
// its records are changes not yet sent.
void checkTracking(const std::string& name, const rt::db::Structure& wanted) {
  if (!rt::os::fileExists(name + ".DBF")) {
    rt::db::createTable(name, wanted);
    return;
  }
  DBaufmachen(name, "", "E");
  if (rt::db::current().structure() == wanted) return;
  const std::string scratch = name + "000";
  rt::db::createTable(scratch, wanted);
  DBaufmachen(scratch, "", "E");
  rt::db::appendFrom(rt::db::current(), name);
  rt::db::replaceTable(rt::db::current(), name);
}

void checkTrackingTwins() {
  DBaufmachen("best", "", "S");
  const rt::db::Structure wanted = trackingLayout(rt::db::current().structure());
  checkTracking(dataDirectory() + "tbest", wanted);
  // A rebuild of the staged copy that a run cut off is finished first.
  rt::db::settleReplacements(kStaging);
  const std::string staged = std::string(kStaging) + "tbest";
  if (rt::os::fileExists(staged + ".DBF")) checkTracking(staged, wanted);
}

// The twins of best keep its layout, so that records copy between them by
// position; tvbest follows vbest through the extension.
void extendCases(Upkeep& upkeep) {
  for (const char* cases : {"best", "vbest", "abest", "gesauftr"})
    if (upkeep.open(cases)) Erweiterung(cases, caseDates());
}

// Written once, when the payment texts are new; a table without its one
// record gets it.
void extendStandardTexts(Upkeep& upkeep) {
  if (!upkeep.open("vektexte") || rt::db::current().hasField("ZBTXT1")) return;
  Erweiterung("vektexte", paymentTextFields());
  DBaufmachen("vektexte", "", "S");
  rt::db::WorkArea& area = rt::db::current();
  area.goTop();
  if (area.eof()) Satzappend();
  for (const auto& [field, text] : paymentTextDefaults()) area.put(field, text);
  area.commit();
  area.close();
}

// Recognised by their memo files; an existing table is never emptied.
void makeMissing(const char* table, const char* memoFile) {
  const std::string directory = dataDirectory();
  if (!rt::os::fileExists(directory + memoFile)) rt::db::createTable(directory + table, tables::table(table).fields);
}

void run(bool ask) {
  rt::console::console().write(15, 5, "Bitte warten ..... ich arbeite ......");
  const rt::db::RunMark running(std::string("Prüflauf"_cp850));
  ExclusiveUse exclusive;
  Upkeep upkeep("");
  Upkeep::eraseScratchFiles(dataDirectory());

  removePlaceholders(upkeep, kCaseSet);
  extendCases(upkeep);
  checkTrackingTwins();
  upkeep.pack({"vv", "auftr", "arb", "art", "vers", "lzu", "txdat", "abest", "avv", "aauftr", "aarb", "gesamt"});
  upkeep.reindex({"best", "vv", "auftr", "arb", "art", "vers", "lzu", "txdat", "abest", "avv", "aauftr", "aarb",
                  "gesamt", "serie", "folge", "term"});

  removePlaceholders(upkeep, kPreNeedSet);
  upkeep.pack({"vvv", "vauftr", "varb"});
  upkeep.reindex({"vbest", "vvv", "vauftr", "varb", "adran", "plzan"});

  extendStandardTexts(upkeep);
  makeMissing("MAHNUNG", "mahnung.dbt");
  upkeep.reindex({"MAHNUNG"});
  makeMissing("AK_F_LOG", "ak_f_log.dbt");
  rt::db::current().close();
  if (ask)
    upkeep.finish("Prüflauf"_cp850);
  else
    upkeep.awaitReading();
}

}  // namespace

void ineux(bool ask) {
  rt::console::Console& console = rt::console::console();
  console.clear();
  rt::memvars().set(var::antw, " ");
  std::string antw = "j";
  if (ask) {
    showCheckWarning();
    antw = askAnswer(10, 5, "Programm starten ? (j/n/a)");
  }
  if (antw == "A" && rt::os::directoryExists(dataDirectory() + "artikel")) mergeArticles();
  if (antw == "j") run(ask);
  console.clear();
}

}  // namespace tables
