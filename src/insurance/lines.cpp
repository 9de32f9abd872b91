/*
 * Supplies the rules by which an insurance line gets its slot, enclosures, letter texts and
 * amounts, and reads single elements of a value array without failing on a missing or differently
 * typed one. Which amount field counts as paid comes from the settings, and the second letter text
 * from the case area's current record. followingSlot moves the scratch area's record while it
 * searches and puts it back; the other functions leave the record where it is.
 */
#include "insurance/internal/lines.h"
#include "insurance/internal/value_names.h"

#include <algorithm>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/number.h"
#include "rt/db/notices.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/settings.h"
#include "tables/work_areas.h"

namespace insurance {

using namespace rt::literals;
using rt::db::WorkArea;

namespace {

double val(std::string_view text) { return rt::expr::val(text).value; }

// A number too wide for its field is formatted as asterisks, which is the test here: with width 6
// and two decimals 999.99 fits and 1000.00 does not. The message formats the amount 30 wide so
// that it stays readable.
void checkRoom(const WorkArea& line, std::string_view field, double value) {
  const rt::db::FieldSpec& spec = line.field(line.fieldPos(field));
  if (rt::formatNumber(value, spec.width, spec.decimals).find('*') == std::string::npos) return;
  throw rt::Error(rt::Error::Kind::Data, "VersAend",
                  "Der Betrag " + rt::trim(rt::formatNumber(value, 30, 2)) + " passt nicht in die Zeile.");
}

}  // namespace

WorkArea& scratchLines() { return rt::db::area(tables::kScratchLineArea); }

std::string namedField(std::string_view variable) { return rt::trim(shell::settingText(variable)); }

double paidAmount(const WorkArea& line) {
  const std::string field = namedField(var::b_b_g);
  // A setting that names no field of this line counts as nothing paid.
  return line.hasField(field) ? line.get(field).num() : 0;
}

bool isFreeLine(const WorkArea& line) {
  const std::string code = line.get("verskz").text();
  // Field text keeps its padding, hence the blank after LEER. A line coded "-----" is not free.
  return rt::trim(code).empty() || code == "LEER ";
}

std::string followingSlot(WorkArea& lines) {
  const rt::db::RecNo record = lines.recNo();
  const std::string own = lines.get("bb").text();
  if (record <= 1 && !rt::trim(own).empty()) return own;
  // The search below visits the other lines; the pause holds back the area's notices until the
  // record is restored.
  rt::db::NoticePause quiet(lines.number());
  double next = 1;
  if (record > 1) {
    lines.goTo(record - 1);
    next = val(lines.get("bb").text()) + 1;
  }
  // After a blank line the number would be one another line holds, and the
  // save would write both into that stored line: take the one after the highest.
  bool taken = false;
  double highest = 0;
  for (rt::db::RecNo other = 1; other <= lines.lastRec(); ++other) {
    if (other == record) continue;
    lines.goTo(other);
    const double slot = val(lines.get("bb").text());
    taken = taken || slot == next;
    highest = std::max(highest, slot);
  }
  lines.goTo(record);
  return rt::trim(rt::formatNumber(taken ? highest + 1 : next, 2, 0));
}

Enclosures enclosuresFor(std::string_view group, std::string_view name1) {
  // The group must match exactly, while the name is searched in upper case, so "Knappschaft" is
  // found.
  if (group == "KK") {
    const bool miners = rt::upper(name1).find("KNAP") != std::string::npos;
    return {{"1 Vollmacht", "1 Sterbeurkunde", miners ? "1 Antrag" : "1 Rechnung", "1 KK.-Karte",
             "1 Kopie des Rentenbescheids"}};
  }
  return {{"1 Vollmacht", "1 Sterbeurkunde", "1 Versicherungsschein", "", ""}};
}

std::string defaultText1() { return std::string("Bei Überweisungen bitten wir um Angabe dieser"_cp850); }

std::string defaultText2() {
  const WorkArea& cases = rt::db::area(tables::kCaseArea);
  return "Buchungs-Nr. : " + rt::trimRight(cases.get("name").text()) + "/" +
         rt::trimRight(rt::formatNumber(cases.get("auftrnr").num(), 6, 0)) + ".";
}

shell::MoneyPair typedPair(const WorkArea& line, std::string_view dmField, std::string_view eurField, double typed) {
  // Starts from the stored amounts, so when the factor is 0 the side not typed keeps its old
  // value.
  shell::MoneyPair pair{line.get(dmField).num(), line.get(eurField).num()};
  (shell::dmLeads() ? pair.dm : pair.eur) = typed;
  pair = shell::inStep(pair);
  checkRoom(line, dmField, pair.dm);
  checkRoom(line, eurField, pair.eur);
  return pair;
}

bool isEmptyValue(const rt::Value& value) {
  if (value.isText()) return rt::trim(value.text()).empty();
  if (value.isNumber()) return value.num() == 0;
  if (value.isDate()) return value.date().empty();
  // A value of any further type counts as filled.
  return value.isNil();
}

std::string textAt(const rt::Array& values, std::size_t index) {
  return index < values.size() && values[index].isText() ? values[index].text() : std::string();
}

// A number held as text gives 0 here; it has to be read with textAt and converted.
double numberAt(const rt::Array& values, std::size_t index) {
  return index < values.size() && values[index].isNumber() ? values[index].num() : 0;
}

}  // namespace insurance
