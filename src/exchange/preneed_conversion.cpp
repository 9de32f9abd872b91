#include "exchange/preneed_conversion.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "rt/console/console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/expr/conversions.h"
#include "rt/os/listing.h"
#include "tables/catalogue.h"
#include "tables/check_runs.h"
#include "tables/opener.h"
#include "tables/shown_walk.h"
#include "tables/upkeep.h"
#include "tables/value_names.h"
#include "tables/whole_store.h"

namespace exchange {

namespace {

using namespace rt::literals;

constexpr std::string_view kGuard = "C:\\QIRA\\vbestbak.dbf";
constexpr std::string_view kBackup = "vbestbak";
constexpr std::string_view kLineTables[] = {"vvv", "vauftr", "varb"};
constexpr int kListed = 12;

using Numbers = std::map<int, int>;  // old number -> new number

int shifted(int number) {
  if (number > 899999) return number - 200000;
  if (number > 199999 && number < 300000) return number + 600000;
  return number;
}

bool becomesCase(int number) { return number > 699999 && number < 900000; }

int number(const rt::db::WorkArea& area) { return rt::expr::toInt(area.get("AUFTRNR").num()); }

// With every index file of the table, so that each change keeps them true
// whether or not the user runs the check run at the end; walked in record
// order, which a changed number does not disturb.
rt::db::WorkArea& openIndexed(std::string_view table, std::string_view mode) {
  tables::DBaufmachen(table, "", mode);
  rt::db::WorkArea& area = rt::db::current();
  for (const tables::IndexSpec& index : tables::table(table).indexes)
    area.openIndex(tables::indexName(rt::lower(index.file)));
  area.setOrder(0);
  return area;
}

// Every contract's number before and after.
std::vector<std::pair<int, int>> contracts(rt::db::WorkArea& preNeed) {
  std::vector<std::pair<int, int>> all;
  tables::walkShown(preNeed, [&] { all.emplace_back(number(preNeed), shifted(number(preNeed))); });
  return all;
}

std::set<int> caseNumbers() {
  std::set<int> numbers;
  rt::db::SelectScope scope(rt::db::freeArea());
  tables::DBaufmachen("best", "", "S");
  rt::db::WorkArea& cases = rt::db::current();
  tables::walkShown(cases, [&] { numbers.insert(number(cases)); });
  cases.close();
  return numbers;
}

// The numbers that two cases would share: two contracts on one, or a
// contract on a case's.
std::vector<std::string> collisions(const std::vector<std::pair<int, int>>& all) {
  const std::set<int> cases = caseNumbers();
  std::map<int, std::vector<int>> byNew;
  for (const auto& [before, after] : all)
    if (becomesCase(after)) byNew[after].push_back(before);
  std::vector<std::string> found;
  for (const auto& [after, befores] : byNew) {
    std::string line = "Nr. " + std::to_string(after) + ":";
    for (int before : befores) line += " Vorvertrag " + std::to_string(before);
    if (cases.contains(after)) line += " und ein Sterbefall";
    if (befores.size() > 1 || cases.contains(after)) found.push_back(line);
  }
  return found;
}

void showCollisions(const std::vector<std::string>& found) {
  rt::console::Console& console = rt::console::console();
  console.clear();
  console.write(2, 5, "Die Vorverträge lassen sich nicht übernehmen:"_cp850);
  console.write(3, 5, "diese Nummern wären danach doppelt vergeben."_cp850);
  int row = 5;
  for (std::size_t i = 0; i < found.size() && i < kListed; ++i) console.write(row++, 5, found[i]);
  if (found.size() > kListed) console.write(row++, 5, "... und " + std::to_string(found.size() - kListed) + " weitere");
  console.write(row + 1, 5, "Es wurde nichts geändert. Bitte vergeben Sie die Nummern neu."_cp850);
  rt::console::pause(console, rt::console::kPressAnyKey, rt::console::Coming::OnItsOwn);
}

// The lines follow their contract, so that they stay together.
void renumberLines(const Numbers& moved) {
  for (std::string_view table : kLineTables) {
    rt::db::SelectScope scope(rt::db::freeArea());
    rt::db::WorkArea& lines = openIndexed(table, "E");
    tables::walkShown(lines, [&] {
      if (const auto found = moved.find(number(lines)); found != moved.end()) lines.put("AUFTRNR", found->second);
    });
    lines.close();
  }
}

// The conversion changes the tables for good and the check run after it
// needs every workstation idle: only "j" goes on.
bool confirmed() {
  rt::console::Console& console = rt::console::console();
  console.clear();
  console.write(2, 5, "Die Vorverträge werden zu Verträgen 700000~899999 (Sicherung vbestbak),"_cp850);
  console.write(3, 5, "danach läuft der Prüflauf."_cp850);
  tables::showCheckWarning();
  rt::memvars().set(tables::var::antw, " ");
  const bool yes = tables::askAnswer(10, 5, "Umstellung starten ? (j/n)") == "j";
  console.clear();
  return yes;
}

// The guard of a conversion done: a backup that holds contracts. One a cut
// conversion left empty when it was taken back stops no rerun.
bool converted() {
  for (const std::string& backup : {std::string(kGuard), tables::tableName(kBackup) + ".dbf"}) {
    if (!rt::os::fileExists(backup)) continue;
    rt::db::SelectScope scope(rt::db::freeArea());
    tables::DBaufmachen(backup, "", "S");
    bool found = false;
    tables::walkShown(rt::db::current(), [&found] { found = true; });
    rt::db::current().close();
    if (found) return true;
  }
  return false;
}

// The backup filled, the numbers changed and the new cases appended as one
// store: cut anywhere, the next start takes it back whole and says so.
bool convert(rt::db::WorkArea& preNeed, const std::vector<std::pair<int, int>>& all) {
  const std::string backupName = tables::tableName(kBackup);
  rt::db::copyTo(preNeed, backupName, {.condition = [] { return false; }});
  return tables::storeWhole(std::string("Umstellung der Vorverträge"_cp850), [&] {
    rt::db::SelectScope scope(rt::db::freeArea());
    tables::DBaufmachen(backupName, "", "E");
    rt::db::appendFrom(rt::db::current(), preNeed);
    Numbers moved;
    for (const auto& [before, after] : all)
      if (before != after) moved[before] = after;
    tables::walkShown(preNeed, [&] {
      if (const auto found = moved.find(number(preNeed)); found != moved.end()) preNeed.put("AUFTRNR", found->second);
    });
    renumberLines(moved);
    rt::db::WorkArea& cases = openIndexed("best", "S");
    rt::db::appendFrom(cases, preNeed, {.condition = [&preNeed] { return becomesCase(number(preNeed)); }});
    return true;
  });
}

}  // namespace

void VorVertrag_wird_Vertrag() {
  rt::db::WorkArea& preNeed = openIndexed("vbest", "E");
  if (converted()) return preNeed.close();
  const std::vector<std::pair<int, int>> all = contracts(preNeed);
  if (const std::vector<std::string> found = collisions(all); !found.empty()) {
    preNeed.close();
    return showCollisions(found);
  }
  if (!confirmed()) return preNeed.close();
  const bool done = convert(preNeed, all);
  rt::db::closeAll();
  if (done) tables::ineux(false);
}

}  // namespace exchange
