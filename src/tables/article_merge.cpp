#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "rt/console/alert.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/value.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"
#include "rt/os/scratch.h"
#include "tables/check_runs.h"
#include "tables/opener.h"

namespace tables {

using namespace rt::literals;

namespace {

constexpr int kBranches = 6;

struct Source {
  std::string table;
  std::string label;
};

// The branches are the sub-folders of artikel that hold an artfil.dbf, in
// the order of their names, each labelled with its number and folder name.
std::vector<Source> branches(const std::string& articles) {
  std::vector<std::string> folders;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(rt::os::hostPath(articles), ec))
    if (entry.is_directory()) folders.push_back(rt::utf8ToCp850(entry.path().filename().string()));
  std::sort(folders.begin(), folders.end());
  std::vector<Source> sources;
  for (const std::string& folder : folders) {
    const std::string table = articles + folder + "\\artfil";
    if (sources.size() == kBranches || !rt::os::fileExists(table + ".dbf")) continue;
    sources.push_back({table, std::to_string(sources.size() + 1) + "-" + folder});
  }
  return sources;
}

// Records that brought no second description line of their own get the label.
void label(rt::db::WorkArea& area, const std::string& text) {
  rt::db::Scope unlabelled;
  unlabelled.condition = [&] { return rt::trim(area.get("BEZ2").text()).empty(); };
  rt::db::evaluate(
      area, [&] { area.put("BEZ2", text); }, unlabelled);
}

}  // namespace

// Both tables are made beside the old ones and put in their place together:
// a run cut off leaves the last whole pair.
void mergeArticles() {
  const std::string articles = dataDirectory() + "artikel\\";
  const std::string folder = articles + "artneu\\";
  if (!rt::os::makeDirectory(articles + "artneu")) return;
  // Named for this process, so that the start after a cut run removes them.
  const std::string merged = folder + rt::os::createScratchFile(folder, "alle_neu", "", ".dbf");
  const std::string sorted = folder + rt::os::createScratchFile(folder, "sort_neu", "", ".dbf");
  if (!rt::os::copyFile(articles + "art.dbf", merged + ".dbf")) return;
  DBaufmachen(merged, "", "E");
  rt::db::WorkArea& area = rt::db::current();
  label(area, "0-Zentrale");
  for (const Source& branch : branches(articles)) {
    rt::db::appendFrom(area, branch.table);
    label(area, branch.label);
  }
  rt::db::sortTo(area, sorted, {{"ART_LEI"}, {"BEZ2"}});
  area.close();
  if (!rt::db::replaceFiles({{merged + ".dbf", folder + "art_alle.dbf"}, {sorted + ".dbf", folder + "art_asort.dbf"}},
                            std::string("Zusammenführung der Artikel"_cp850)))
    static_cast<void>(rt::console::alert(rt::console::console(),
                                         "art_alle oder art_asort ist an einer Station in Gebrauch;"
                                         "die Artikel sind nicht zusammengeführt."_cp850,
                                         {"OK"}, "W+/R,N/W"));
}

}  // namespace tables
