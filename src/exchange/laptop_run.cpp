#include "exchange/laptop_run.h"

#include <filesystem>
#include <vector>

#include "exchange/laptop_appliers.h"
#include "exchange/replay.h"
#include "exchange/run_frame.h"
#include "exchange/station.h"
#include "print/print_state.h"
#include "rt/console/progress.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"
#include "shell/settings.h"
#include "tables/catalogue.h"
#include "tables/opener.h"

namespace exchange {

namespace {

using namespace rt::literals;
using rt::db::RecNo;

constexpr int kProgressColumn = 65;
// From this prompt row on the area is cleared before every triple.
constexpr int kFullRow = 22;
// Held from the order-line step to the end, so that no workstation books stock meanwhile.
constexpr int kArticleArea = 6;
constexpr std::string_view kStaging = "C:\\QIRA\\QZ";

using Applier = RecNo (*)(LaptopRun&, RecNo, std::string_view);

struct Step {
  std::string_view table;  // its tracking table is "t" followed by the name
  std::string_view index;  // the key index, the same on both sides
  std::string_view label;
  Applier applier;
  bool prompts;
};

constexpr Step kSteps[] = {
    {"best", "xauftrnr", "BEST - ", TTCzuS, true}, {"vbest", "xvauftrn", "VORVER-", TTCzuS, true},
    {"vers", "xverskz", "ADRESS-", TTCzuSv, true}, {"auftr", "xaufauf", "RECHNG-", TTCzuSa, false},
    {"vv", "xvvauf", "VERSAN-", TTCzuSvv, false},
};

bool sameDirectory(const std::string& server, const std::string& client) {
  std::error_code error;
  return std::filesystem::equivalent(rt::os::hostPath(server), rt::os::hostPath(client), error);
}

// Local work reaches no office, unless the staging directory is there; and
// on the office's own directory there is nothing to carry.
bool needsNetworkWork(const std::string& server, const std::string& client) {
  const bool local = rt::upper(shell::settingText(shell::var::cLon)) == "L";
  return (local && !rt::os::directoryExists(kStaging)) || sameDirectory(server, client);
}

// Every tracking table of the run on both sides, before its first triple
// goes: one that does not fit or is damaged stops the run before anything
// has changed.
bool tablesFit(const std::string& server, const std::string& client) {
  for (const Step& step : kSteps) {
    const std::string tracking = "t" + std::string(step.table);
    for (const std::string& directory : {client, server}) {
      const std::string misfit = layoutFault(directory + tracking, tracking);
      const std::string fault = misfit.empty() ? damageIn(directory + tracking) : misfit;
      if (fault.empty()) continue;
      reportRefusal(directory + tracking + ".dbf", fault,
                    {std::string("Es wurde nichts übertragen; die Änderungen bleiben auf dem Laptop."_cp850)},
                    misfit.empty() ? Refused::Damaged : Refused::Misfit);
      return false;
    }
  }
  return true;
}

void runStep(LaptopRun& run, const Step& step, const std::string& server, const std::string& client) {
  const std::string tracking = "t" + std::string(step.table);
  openRunTable(kClientTracking, client, tracking, "C");
  openRunTable(kClientTable, client, step.table, "C", step.index);
  openRunTable(kServerTracking, server, tracking, "s");
  openRunTable(kServerTable, server, step.table, "s", step.index);
  if (step.table == "auftr") {
    rt::db::SelectScope articles(kArticleArea);
    tables::DBaufmachen(server + "art", server + "XART_LEI", "E");
  }
  rt::db::select(kClientTracking);
  if (step.prompts) run.promptRow = kRunRow - 1;
  rt::db::WorkArea& triples = rt::db::area(kClientTracking);
  const RecNo records = triples.lastRec();
  rt::console::Progress progress(records,
                                 {.row = kRunRow, .column = kProgressColumn, .label = step.label, .countWidth = 4});
  for (RecNo nRecC = 1; nRecC + 2 <= records; nRecC += 3) {
    if (step.prompts && run.promptRow >= kFullRow) clearRunRows();
    progress.show(nRecC);
    triples.goTo(nRecC);
    // A triple marked deleted (an address deleted on the laptop) does not travel.
    if (triples.deleted()) continue;
    nRecC = step.applier(run, nRecC, step.table);
  }
  clearRunRows();
  reportIncomplete(tracking, records);
  for (int area : {kClientTracking, kClientTable, kServerTracking, kServerTable}) rt::db::area(area).close();
}

// The first copy of a unit stands at `record` of the office's tracking table
// when that record holds the image, stamped by this laptop and flagged sent.
bool copyStandsAt(RecNo record, const RecordImage& firstCopy) {
  rt::db::WorkArea& copies = rt::db::area(kServerTracking);
  if (record < 1 || record > copies.lastRec()) return false;
  copies.goTo(record);
  if (copies.deleted() || ownFlag(copies.get("TTFLAG").text()) != '1' ||
      rt::trimRight(copies.get("TTUSER").text()) != systemNumber())
    return false;
  for (int n = 1; n <= copies.fieldCount() - trackingFieldsIn(kServerTracking); ++n)
    if (!rt::valuesEqual(copies.get(n), firstCopy[static_cast<std::size_t>(n - 1)], true)) return false;
  return true;
}

}  // namespace

LaptopRun::LaptopRun(const std::string& clientDirectory) : state(clientDirectory), clientDirectory_(clientDirectory) {}

void LaptopRun::replay(std::string_view step, RecNo first, const RecordImage& firstCopy,
                       const std::function<void()>& office, const std::function<void()>& laptop,
                       const std::function<void()>& mark) {
  const std::optional<RunState::Unit>& begun = state.unit();
  const bool handedOver = begun && begun->step == step && begun->first == first && copyStandsAt(begun->copy, firstCopy);
  if (!handedOver) {
    state.begin({std::string(step), first, rt::db::area(kServerTracking).lastRec() + 1});
    office();
    rt::db::area(kServerTable).commit();
    rt::db::area(kServerTracking).commit();
  }
  laptop();
  rt::db::area(kClientTable).commit();
  mark();
}

void TTPRO5CS(std::string cServer, std::string cClient) {
  if (cServer.empty()) cServer = tables::dataDirectory();
  if (cClient.empty()) cClient = "C:\\QIRA\\";
  if (needsNetworkWork(cServer, cClient)) {
    print::Sage(kRunRow, 0, " FEHLER ! Starten Sie das Programm neu im Netzwerk-Modus ");
    rt::console::console().showOnItsOwn();
    rt::console::console().readKey();
    return;
  }
  takeSystemNumber();
  clearRunRows();
  if (!tablesFit(cServer, cClient)) return;
  ClosedAtEnd closed;
  LaptopRun run(cClient);
  for (const Step& step : kSteps) runStep(run, step, cServer, cClient);
  rt::db::area(kArticleArea).close();
  run.state.finish();
}

}  // namespace exchange
