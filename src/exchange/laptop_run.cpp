#include "exchange/laptop_run.h"

#include <filesystem>
#include <vector>

#include "exchange/laptop_appliers.h"
#include "exchange/replay.h"
#include "exchange/station.h"
#include "print/print_state.h"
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

constexpr int kFirstRow = 6;
constexpr int kProgressColumn = 65;
// From this prompt row on the area is cleared before every triple.
constexpr int kFullRow = 22;
// The settings table is read here for the system number.
constexpr int kSettingsArea = 11;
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

void clearPromptArea() {
  rt::console::Console& console = rt::console::console();
  console.clear(kFirstRow, 0, rt::console::kLastRow, rt::console::kLastColumn);
  print::Sage(kFirstRow, 0, "");
}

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

void takeSystemNumber() {
  rt::db::SelectScope settings(kSettingsArea);
  tables::DBaufmachen("C:\\QIRA\\MWSTDAT", "", "S");
  rt::memvars().set(shell::var::cSystem, rt::trimRight(rt::db::current().get("SYSTEM").text()));
  rt::db::current().close();
}

// The step's index controls; the table's other indexes are kept up to date
// beside it. An index that a killed run left marked as being changed is built
// anew: the table is held here alone.
void openIndexes(rt::db::WorkArea& area, const std::string& directory, std::string_view table, std::string_view index) {
  std::vector<tables::IndexSpec> indexes;
  for (const tables::IndexSpec& spec : tables::table(table).indexes)
    indexes.insert(rt::upper(spec.file) == rt::upper(index) ? indexes.begin() : indexes.end(), spec);
  try {
    for (const tables::IndexSpec& spec : indexes) area.openIndex(directory + spec.file);
  } catch (const rt::Error& error) {
    if (error.kind() != rt::Error::Kind::Data) throw;
    area.clearIndexes();
    for (const tables::IndexSpec& spec : indexes) area.createIndex(directory + spec.file, spec.key);
    area.clearIndexes();
    for (const tables::IndexSpec& spec : indexes) area.openIndex(directory + spec.file);
  }
}

void open(int number, const std::string& directory, std::string_view table, std::string_view side,
          std::string_view index = {}) {
  rt::db::WorkArea& area = rt::db::area(number);
  const std::string path = directory + std::string(table);
  if (!area.use(path, {.exclusive = true, .alias = std::string(table) + std::string(side)}))
    throw rt::Error(rt::Error::Kind::File, "USE", "von einem anderen Arbeitsplatz belegt", path);
  if (!index.empty()) openIndexes(area, directory, table, index);
}

// A triple that a broken recording left incomplete at the end is not
// carried; the user reads so until a key is pressed, and the next step clears it.
void reportIncomplete(std::string_view tracking, RecNo records) {
  if (records % 3 == 0) return;
  print::Sage(kFirstRow + 1, 0,
              std::string(tracking) + std::string(": unvollständige Änderung am Ende nicht übertragen"_cp850));
  print::Sage(kFirstRow + 2, 0, "     Weiter mit ENTER ...");
  rt::console::console().readKey();
}

void runStep(LaptopRun& run, const Step& step, const std::string& server, const std::string& client) {
  const std::string tracking = "t" + std::string(step.table);
  open(kClientTracking, client, tracking, "C");
  open(kClientTable, client, step.table, "C", step.index);
  open(kServerTracking, server, tracking, "s");
  open(kServerTable, server, step.table, "s", step.index);
  if (step.table == "auftr") {
    rt::db::SelectScope articles(kArticleArea);
    tables::DBaufmachen(server + "art", server + "XART_LEI", "E");
  }
  rt::db::select(kClientTracking);
  if (step.prompts) run.promptRow = kFirstRow - 1;
  rt::db::WorkArea& triples = rt::db::area(kClientTracking);
  const RecNo records = triples.lastRec();
  for (RecNo nRecC = 1; nRecC + 2 <= records; nRecC += 3) {
    if (step.prompts && run.promptRow >= kFullRow) clearPromptArea();
    print::Sage(kFirstRow, kProgressColumn,
                std::string(step.label) + rt::expr::str(rt::Number{static_cast<double>(nRecC)}, 4));
    triples.goTo(nRecC);
    // A triple marked deleted (an address deleted on the laptop) does not travel.
    if (triples.deleted()) continue;
    nRecC = step.applier(run, nRecC, step.table);
  }
  clearPromptArea();
  reportIncomplete(tracking, records);
  for (int area : {kClientTracking, kClientTable, kServerTracking, kServerTable}) rt::db::area(area).close();
}

// Every table closed at the end of the run, also when one could not be opened.
class ClosedAtEnd {
 public:
  ClosedAtEnd() = default;
  ~ClosedAtEnd() {
    try {
      rt::db::closeAll();
    } catch (const rt::Error&) {
    }
  }
  ClosedAtEnd(const ClosedAtEnd&) = delete;
  ClosedAtEnd& operator=(const ClosedAtEnd&) = delete;
};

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
    print::Sage(kFirstRow, 0, " FEHLER ! Starten Sie das Programm neu im Netzwerk-Modus ");
    rt::console::console().readKey();
    return;
  }
  takeSystemNumber();
  clearPromptArea();
  ClosedAtEnd closed;
  LaptopRun run(cClient);
  for (const Step& step : kSteps) runStep(run, step, cServer, cClient);
  rt::db::area(kArticleArea).close();
  run.state.finish();
}

}  // namespace exchange
