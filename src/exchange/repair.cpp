#include "exchange/repair.h"

#include <string_view>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace exchange {

namespace {

using namespace rt::literals;
using tables::kErrorLogArea;
using tables::kTrackingArea;

// Field 1 of a marker record; cut to the width of the addresses' text code.
constexpr int kMarker = 101010;

std::string errorLogName(int nArea) {
  switch (nArea) {
    case tables::kInsuranceLineArea: return "TTFL\\LogTVv";
    case tables::kOrderLineArea: return "TTFL\\LogTAuftr";
    case tables::kAddressArea: return "TTFL\\LogTVers";
    default: return "TTFL\\LogTBest";  // cases and pre-need contracts alike
  }
}

// The log is held for exclusive use: only a damaged file refuses a record.
void appendTo(rt::db::WorkArea& log) {
  if (!log.appendBlank())
    throw rt::Error(rt::Error::Kind::File, "APPEND", std::string("Satz nicht angefügt"_cp850), log.alias());
}

void appendMarker(rt::db::WorkArea& log) {
  appendTo(log);
  const bool numeric = log.field(1).type == 'N';
  log.put(1, numeric ? rt::Value(kMarker) : rt::Value(std::to_string(kMarker)));
  log.put(2, rt::Value("F"));
}

void logFault(const RecordImage& aData1, const RecordImage& aData2, const std::string& name) {
  const std::string directory = tables::dataDirectory();
  const std::string path = directory + name;
  if (!rt::os::makeDirectory(directory + "TTFL"))
    throw rt::Error(rt::Error::Kind::File, "MD", "Ordner nicht angelegt", directory + "TTFL");
  // The first fault keeps the whole table as it was found.
  if (!rt::os::fileExists(path + ".dbf")) {
    rt::db::Scope scope;
    scope.condition = [] { return !rt::db::current().deleted(); };
    rt::db::copyTo(rt::db::area(kTrackingArea), path, scope);
  }
  rt::db::WorkArea& log = rt::db::area(kErrorLogArea);
  rt::db::OpenOptions options;
  options.exclusive = true;
  if (!log.use(path, options))
    throw rt::Error(rt::Error::Kind::File, "USE", "von einem anderen Arbeitsplatz belegt", path);
  for (const RecordImage* image : {&aData1, &aData2}) {
    appendTo(log);
    SatzPut(kErrorLogArea, log.recNo(), *image, '0');
  }
  appendMarker(log);
  log.close();
}

// By the pack alone, nothing written before it: the store the recorder runs
// in could not take the pack back, nor needs to, the records cut being broken.
void cutOff(int records) {
  rt::db::WorkArea& table = rt::db::area(kTrackingArea);
  const rt::db::RecNo kept = table.lastRec() - static_cast<rt::db::RecNo>(records);
  table.pack([&table, kept] { return table.recNo() > kept; });
}

}  // namespace

Repair TTFehler(const RecordImage& aData1, const RecordImage& aData2, int nArea, int nLT) {
  Repair repair;
  const std::string name = errorLogName(nArea);
  try {
    logFault(aData1, aData2, name);
  } catch (const rt::Error& error) {
    try {
      rt::db::area(kErrorLogArea).close();
    } catch (const rt::Error&) {
    }
    repair.warning =
        "Das Fehlerprotokoll " + name + ".dbf konnte nicht geschrieben werden (" + error.description() + ").";
  }
  rt::db::select(kTrackingArea);
  if (nLT > 0) {
    cutOff(nLT);
    repair.corrected = true;
  }
  return repair;
}

}  // namespace exchange
