/*
 * Brings a data table to a wished field list by rewriting it through a scratch copy, and turns
 * table structures into nested arrays and back. Erweiterung merges the list into a copy of the
 * current area's structure; if that changed anything, rewrite creates the scratch table, appends
 * the old records and swaps it in, first for the table and then for its twin. The current work
 * area is shared state: the old structure has to be read before rewrite opens the scratch table in
 * the same area.
 */
#include "tables/extension.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/os/listing.h"
#include "tables/catalogue.h"
#include "tables/opener.h"

namespace tables {

using namespace rt::literals;

namespace {

std::string threeDigits(int position) {
  char digits[12];  // room for any int
  std::snprintf(digits, sizeof digits, "%03d", position);
  return digits;
}

// Through a scratch table named after the last listed field's old position,
// which stays behind, as the earlier releases left it. The table keeps its
// first backup: a later extension finds the name taken and keeps none.
void rewrite(const std::string& name, const rt::db::Structure& structure, int position) {
  const std::string scratch = name + threeDigits(position);
  rt::db::createTable(scratch, structure);
  rt::db::OpenOptions exclusive;
  exclusive.exclusive = true;
  rt::db::WorkArea& area = rt::db::current();
  if (!area.use(scratch, exclusive))
    throw rt::Error(rt::Error::Kind::Lock, "USE", "Hilfsdatei ist in Gebrauch", scratch);
  rt::db::appendFrom(area, name);
  rt::db::replaceTable(area, name, name + "_");
}

}  // namespace

void Erweiterung(std::string_view cDatei, const rt::db::Structure& aErweiterung) {
  rt::db::Structure structure = rt::db::current().structure();
  bool changed = false;
  int position = 0;
  for (const rt::db::FieldSpec& listed : aErweiterung) {
    auto same = std::find_if(structure.begin(), structure.end(),
                             [&](const rt::db::FieldSpec& field) { return field.name == listed.name; });
    // The one-based position, or 0 for a field not there yet. Each turn overwrites it, so the last
    // listed field names the scratch table: ORT (new) and then NR (the first field) gives 1, hence
    // kunde001.
    position = same == structure.end() ? 0 : static_cast<int>(same - structure.begin()) + 1;
    if (same == structure.end()) {
      // Appending to the list being searched lets a name listed twice meet its own new entry and
      // redefine it instead of appearing twice.
      structure.push_back(listed);
      changed = true;
    } else if (!(*same == listed)) {
      *same = listed;
      changed = true;
    }
  }
  if (!changed) return;
  const std::string directory = dataDirectory();
  rewrite(directory + std::string(cDatei), structure, position);
  const std::string twin = directory + "t" + std::string(cDatei);
  if (rt::os::fileExists(twin + ".DBF")) rewrite(twin, trackingLayout(structure), position);
}

bool ACompare(const rt::Array& aArray1, const rt::Array& aArray2) {
  if (aArray1.size() != aArray2.size()) return false;
  for (std::size_t i = 0; i < aArray1.size(); ++i) {
    const rt::Value& left = aArray1[i];
    const rt::Value& right = aArray2[i];
    if (left.type() != right.type()) return false;
    // The types are equal by now, so looking at the left value alone decides whether both are
    // arrays.
    if (left.isArray() ? !ACompare(left.elements(), right.elements()) : !rt::valuesEqual(left, right, true))
      return false;
  }
  return true;
}

rt::Array structureArray(const rt::db::Structure& structure) {
  rt::Array fields;
  for (const rt::db::FieldSpec& field : structure)
    fields.push_back(rt::Value::array({field.name, std::string(1, field.type), field.width, field.decimals}));
  return fields;
}

rt::db::Structure structureOf(const rt::Array& array) {
  rt::db::Structure structure;
  for (const rt::Value& field : array) {
    const rt::Array& parts = field.elements();
    if (parts.size() < 4)
      throw rt::Error(rt::Error::Kind::Argument, "Erweiterung", std::string("Feldbeschreibung unvollständig"_cp850));
    // An empty type text reads as 'C', a longer one counts by its first character, and parts after
    // the fourth are ignored.
    structure.push_back({rt::upper(parts[0].text()), parts[1].text().empty() ? 'C' : parts[1].text()[0],
                         static_cast<int>(parts[2].num()), static_cast<int>(parts[3].num())});
  }
  return structure;
}

}  // namespace tables
