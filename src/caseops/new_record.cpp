#include "caseops/new_record.h"

#include "caseops/case_table.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/expr/registry.h"
#include "rt/os/file_ops.h"
#include "rt/os/scratch.h"
#include "shell/routine_calls.h"
#include "shell/settings.h"
#include "tables/key_claim.h"
#include "tables/opener.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

using namespace rt::literals;
using rt::Value;

double numberOf(const std::string& key) { return rt::expr::val(key).value; }

// The number is written, then claimed: another station may have stored it
// since it was found free.
bool claim(const std::string& key, rt::db::RecNo shown) {
  rt::db::WorkArea& cases = caseArea();
  cases.put("AUFTRNR", Value(numberOf(key)));
  tables::Satzrecall();
  if (tables::claimKey(cases)) return true;
  cases.goTo(shown);
  return false;
}

// Appended deleted, and recalled in the write that gives it its number, so
// that a station cut off in between leaves no live record without one.
rt::db::RecNo append(rt::Value& image) {
  rt::db::select(tables::kCaseArea);
  tables::Satzappend(true);
  image = recordImage();
  return caseArea().recNo();
}

std::vector<Value> valuesOf(const rt::db::WorkArea& area) {
  std::vector<Value> values;
  for (int position = 1; position <= area.fieldCount(); ++position) values.push_back(area.get(position));
  return values;
}

void put(rt::db::WorkArea& area, const std::vector<Value>& values) {
  for (int position = 1; position <= area.fieldCount(); ++position)
    area.put(position, values[static_cast<std::size_t>(position - 1)]);
}

// The scratch table's files go whatever happens to the copy; one still in
// use stays for the check run, which erases such files.
struct ScratchTable {
  std::string name;
  ~ScratchTable() { static_cast<void>(rt::os::eraseFiles(name + ".*")); }
};

// The lines of case `from` in a line table, under the number `to`, collected
// in a scratch table of this station before the store, which appends them
// all at once.
ScratchTable collectLines(int linesArea, int scratchArea, std::string_view prefix, double from, double to) {
  const std::string directory = tables::dataDirectory();
  ScratchTable scratch{directory +
                       rt::os::createScratchFile(directory, prefix, rt::memvars().text(shell::var::cSystem), ".dbf")};
  rt::db::WorkArea& lines = rt::db::area(linesArea);
  rt::db::createTable(scratch.name, lines.structure());
  rt::db::select(scratchArea);
  tables::DBaufmachen(scratch.name, "", "E");
  rt::db::WorkArea& collected = rt::db::current();
  for (lines.seek(Value(rt::expr::str(rt::Number{from}, 6, 0))); !lines.eof() && lines.get("AUFTRNR").num() == from;
       lines.skip()) {
    tables::Satzappend();
    put(collected, valuesOf(lines));
    collected.put("AUFTRNR", Value(to));
  }
  collected.close();
  return scratch;
}

}  // namespace

bool appendCase(const std::string& key, rt::db::RecNo shown, rt::Value& image) {
  append(image);
  if (!claim(key, shown)) return false;
  rt::db::WorkArea& cases = caseArea();
  if (image.isArray() && !image.elements().empty()) {
    rt::Array values = image.elements();
    values.front() = Value(numberOf(key));
    image = Value::array(std::move(values));
  }
  cases.put("TODESURS", Value("natürlicher Tod"_cp850));
  cases.put("STAATSAN", Value("deutsch"));
  return true;
}

bool copyCase(const std::string& key, rt::db::RecNo shown, rt::Value& image, const tables::Tell& tell) {
  rt::db::WorkArea& cases = caseArea();
  cases.goTo(shown);
  const double from = cases.get("AUFTRNR").num();
  const double to = numberOf(key);
  const std::vector<Value> values = valuesOf(cases);
  const ScratchTable insurances =
      collectLines(tables::kInsuranceLineArea, tables::kCopiedInsuranceLineArea, "ver2", from, to);
  const ScratchTable orders = collectLines(tables::kOrderLineArea, tables::kCopiedOrderLineArea, "auf3", from, to);
  rt::db::select(tables::kCaseArea);
  cases.goTo(shown);
  const std::string what = "Kopie von Auftrag " + rt::trim(rt::formatNumber(from, 6, 0)) + " als Auftrag " +
                           rt::trim(rt::formatNumber(to, 6, 0));
  const bool stored = tables::storeWhole(
      what,
      [&] {
        const rt::db::RecNo copy = append(image);
        put(cases, values);
        for (const char* total : {"r_b_1", "r_b_1h", "r_b_2", "r_b_2h"}) {
          const std::string field = rt::memvars().text(total);
          if (cases.hasField(field)) cases.put(field, Value(0));
        }
        if (!claim(key, shown)) return false;
        rt::db::appendFrom(rt::db::area(tables::kInsuranceLineArea), insurances.name);
        rt::db::appendFrom(rt::db::area(tables::kOrderLineArea), orders.name);
        rt::db::select(tables::kCaseArea);
        cases.goTo(copy);
        rt::expr::callIfRegistered("TTausBEST", {0});
        return true;
      },
      tell);
  if (!stored) {
    rt::db::select(tables::kCaseArea);
    cases.goTo(shown);
  }
  return stored;
}

}  // namespace caseops
