#include "exchange/apply_run.h"

#include <vector>

#include "exchange/replay.h"
#include "exchange/run_frame.h"
#include "print/print_state.h"
#include "rt/console/progress.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "tables/opener.h"

namespace exchange {

namespace {

using namespace rt::literals;
using rt::db::RecNo;

constexpr int kProgressColumn = 5;

using Applier = RecNo (*)(RecNo, std::string_view);

struct Kind {
  std::string_view table;  // its tracking table is "t" followed by the name
  std::string_view index;
  std::string_view label;
  Applier applier;
};

constexpr Kind kKinds[] = {
    {"best", "xauftrnr", "BEST - ", TTSerSat_Best}, {"vbest", "xvauftrn", "VORVER-", TTSerSat_Best},
    {"vers", "xverskz", "ADRESS-", TTSerSat_Vers},  {"auftr", "xaufauf", "RECHNG-", TTSerSat_Auftr},
    {"vv", "xvvauf", "VERSAN-", TTSerSat_VV},
};

Triple received(RecNo first, std::string_view cDatei) {
  Triple triple = readTriple(kServerTracking, first);
  recomputeDifference(triple, cDatei, kServerTracking);
  return triple;
}

// The key as the station's number or code index holds it.
std::string stationKey(std::string_view cDatei, const rt::Value& key) {
  if (rt::upper(cDatei) == "VERS") return key.isText() ? key.text() : std::string();
  return rt::upper(cDatei) == "VBEST" ? contractKey(key.num()) : caseKey(key.num());
}

RecNo applyRecord(RecNo nRecS, std::string_view cDatei) {
  rt::db::SelectScope remembered(rt::db::selected());
  const Triple triple = received(nRecS, cDatei);
  rt::db::WorkArea& station = rt::db::area(kClientTable);
  if (station.seek(rt::Value(stationKey(cDatei, triple.after.front())), false))
    FeldPut(kClientTable, station.recNo(), triple.difference);
  else
    appendRecord(kClientTable, triple.after);
  return nRecS;
}

// A received table that has not this program's layout waits here, under its
// own name or one numbered after it, for a run that can apply it.
std::string asideDirectory(const std::string& server) { return server + "ZURUECK\\"; }

// The received tracking table `name` of `directory` into the station's
// tables; false, and nothing applied, when its layout does not fit.
bool applyTable(const Kind& kind, const std::string& directory, const std::string& name, const std::string& client,
                std::string& fault) {
  const std::string tracking = "t" + std::string(kind.table);
  fault = layoutFault(directory + name, tracking);
  if (!fault.empty()) return false;
  openRunTable(kClientTracking, client, tracking, "C");
  openRunTable(kClientTable, client, kind.table, "C", kind.index);
  openRunTable(kServerTracking, directory, name, "s");
  rt::db::select(kServerTracking);
  rt::db::WorkArea& triples = rt::db::area(kServerTracking);
  rt::db::WorkArea& station = rt::db::area(kClientTable);
  const RecNo records = triples.lastRec();
  rt::console::Progress progress(records,
                                 {.row = kRunRow, .column = kProgressColumn, .label = kind.label, .countWidth = 4});
  for (RecNo first = 1; first + 2 <= records; first += 3) {
    progress.show(first);
    triples.goTo(first);
    // Deleted where it was recorded (an address deleted before it was sent): it does not travel.
    if (triples.deleted()) continue;
    first = kind.applier(first, kind.table);
    station.commit();
  }
  reportIncomplete(tracking, records);
  for (int area : {kClientTracking, kClientTable, kServerTracking}) rt::db::area(area).close();
  return true;
}

// The table and its memo file, when it has one, under another name, both or
// neither: a table aside without its memo texts could never be applied.
bool moveTable(const std::string& from, const std::string& to) {
  std::vector<rt::db::FileReplacement> files{{from + ".dbf", to + ".dbf"}};
  if (rt::os::fileExists(from + ".dbt")) files.push_back({from + ".dbt", to + ".dbt"});
  return rt::db::replaceFiles(files, std::string("Änderungsdatei beiseitelegen: "_cp850) + to + ".dbf");
}

void eraseTable(const std::string& name) {
  static_cast<void>(rt::os::eraseFile(name + ".dbf"));
  static_cast<void>(rt::os::eraseFile(name + ".dbt"));
}

// The tables of the kind waiting aside from earlier runs, oldest first.
std::vector<std::string> waitingTables(const std::string& aside, const std::string& tracking) {
  std::vector<std::string> names;
  if (rt::os::fileExists(aside + tracking + ".dbf")) names.push_back(tracking);
  for (int number = 1; rt::os::fileExists(aside + tracking + "_" + std::to_string(number) + ".dbf"); ++number)
    names.push_back(tracking + "_" + std::to_string(number));
  return names;
}

std::string freeAsideName(const std::string& aside, const std::string& tracking) {
  std::string name = tracking;
  for (int number = 1; rt::os::fileExists(aside + name + ".dbf"); ++number)
    name = tracking + "_" + std::to_string(number);
  return name;
}

// Tables kept aside by earlier runs come first, being older; one that still
// does not fit stays there. A received table that does not fit is kept aside.
void applyKind(const Kind& kind, const std::string& server, const std::string& client) {
  clearRunRows();
  const std::string tracking = "t" + std::string(kind.table);
  const std::string aside = asideDirectory(server);
  std::string fault;
  for (const std::string& name : waitingTables(aside, tracking)) {
    if (applyTable(kind, aside, name, client, fault))
      eraseTable(aside + name);
    else
      reportRefusal(aside + name + ".dbf", fault,
                    {std::string("Sie bleibt dort und wird beim nächsten Lauf wieder versucht."_cp850)});
  }
  if (applyTable(kind, server, tracking, client, fault)) return;
  const std::string name = freeAsideName(aside, tracking);
  const bool kept = rt::os::makeDirectory(aside) && moveTable(server + tracking, aside + name);
  if (kept)
    reportRefusal(
        server + tracking + ".dbf", fault,
        {std::string("Nicht eingegliedert; sie wartet auf den nächsten Lauf in"_cp850), "  " + aside + name + ".dbf"});
  else
    reportRefusal(server + tracking + ".dbf", fault,
                  {std::string("Nicht eingegliedert; sie ließ sich nicht beiseitelegen."_cp850)});
}

}  // namespace

void TTSerSat(std::string cServer, std::string cClient) {
  if (cClient.empty()) cClient = "C:\\QIRA\\";
  if (cServer.empty()) cServer = tables::dataDirectory();
  takeSystemNumber();
  ClosedAtEnd closed;
  for (const Kind& kind : kKinds) applyKind(kind, cServer, cClient);
}

RecNo TTSerSat_Best(RecNo nRecS, std::string_view cDatei) { return applyRecord(nRecS, cDatei); }

RecNo TTSerSat_Vers(RecNo nRecS, std::string_view cDatei) { return applyRecord(nRecS, cDatei); }

RecNo TTSerSat_VV(RecNo nRecS, std::string_view cDatei) {
  rt::db::SelectScope remembered(rt::db::selected());
  const Triple triple = received(nRecS, cDatei);
  const double slot = slotNumber(triple.after[kSlotField - 1]);
  if (const std::optional<RecNo> line = slotLine(kClientTable, triple.after.front().num(), slot))
    FeldPut(kClientTable, *line, triple.difference);
  else
    appendRecord(kClientTable, triple.after);
  return nRecS;
}

RecNo TTSerSat_Auftr(RecNo nRecS, std::string_view) {
  rt::db::SelectScope remembered(rt::db::selected());
  const std::vector<RecNo> block =
      orderLineBlock(kServerTracking, nRecS, [](RecNo first) { return SatzGet(kServerTracking, first + 1)[0].num(); });
  const RecordImage head = SatzGet(kServerTracking, nRecS + 1);
  {
    rt::db::SelectScope lines(kClientTable);
    for (RecNo line : sectionLines(kClientTable, head.front().num(), head[kSectionField - 1])) {
      rt::db::current().goTo(line);
      tables::Satzdelete();
    }
  }
  for (RecNo first : block) appendRecord(kClientTable, SatzGet(kServerTracking, first + 1));
  return block.back();
}

}  // namespace exchange
