/*
 * Creates the tables a new installation starts with, including their first records and indexes.
 * installTables walks the catalogue, picks the directory, leaves out tables whose file exists and
 * hands the rest to installTable, which opens the new table in a free area, fills it, indexes it
 * and closes it.
 */
#include "tables/installation.h"

#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/os/listing.h"
#include "tables/upkeep.h"

namespace tables {

namespace {

constexpr std::string_view kLocalDirectory = "C:\\QIRA\\";

}  // namespace

void installTable(const TableSpec& spec, const std::string& directory) {
  // One spelling on disk for names the program writes in several cases.
  const std::string name = directory + rt::lower(spec.name);
  rt::db::createTable(name, spec.fields);
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions exclusive;
  exclusive.exclusive = true;
  if (!area.use(name, exclusive)) throw rt::Error(rt::Error::Kind::Lock, "USE", "Tabelle ist in Gebrauch", name);
  for (const Record& record : spec.records) {
    // Nobody else can append to a table open exclusively.
    static_cast<void>(area.appendBlank());
    for (const auto& [field, value] : record) area.put(field, value);
  }
  area.commit();
  {
    // buildIndexes is given no area, so the new table has to be the selected one; the block ends
    // that selection before the area closes.
    rt::db::SelectScope selected(area.number());
    buildIndexes(directory, spec.name);
  }
  area.close();
}

void installTables(const std::string& dataDirectory, const std::function<void(std::string_view)>& progress) {
  for (const TableSpec& spec : catalogue()) {
    if (!spec.installed || spec.format != Format::Dbf) continue;
    const std::string directory = spec.place == Place::Local ? std::string(kLocalDirectory) : dataDirectory;
    if (rt::os::fileExists(directory + spec.name + ".DBF")) continue;
    // The default for progress is an empty function, and calling one would throw.
    if (progress) progress(spec.name);
    installTable(spec, directory);
  }
}

}  // namespace tables
