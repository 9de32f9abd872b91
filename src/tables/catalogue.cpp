/*
 * Describes the tables of the program in one list: their fields, index keys, first records, place
 * and whether they are installed. Base tables are built first, and twins, tracking tables and
 * change logs then derive their fields from them, so a change to a base layout reaches its derived
 * tables as well. The list is built on first use and shared from then on; lookups by name go
 * through it and ignore case.
 */
#include "tables/catalogue.h"

#include <algorithm>
#include <string>
#include <utility>

#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "tables/internal/layouts.h"

namespace tables {

namespace {

bool sameName(std::string_view left, std::string_view right) { return rt::upper(left) == rt::upper(right); }

// Keys that several tables share, written once.
const char* const kCaseNumberKey = "str(auftrnr,6,0)";
// Upper case in the key makes the order of names independent of how they were typed, so a search
// text has to be in upper case too.
const char* const kNameKey = "Upper(name)";
const char* const kOrderLineKey = "str(auftrnr,6,0) + rn + kennz + zeile";
// Str pads with blanks on the left, so the text order of the key is the order of case, date and
// time. Case 123 on 5.3.2010 at 8.30 gives "   123", "2010", " 3", " 5" and " 8.30" joined.
const char* const kWorkLineKey =
    "str(auftrnr,6,0)+str(year(datum),4,0)+str(month(datum),2,0) +str(day(datum),2,0)+str(zeit,5,2)";
const char* const kCashBookDateKey = "str(year(datum),4)+str(month(datum),2)+str(day(datum),2)";
const char* const kTextNameKey = "txname";

// The common start of every entry; place, format and derivation keep their defaults until a caller
// sets them.
TableSpec own(std::string name, rt::db::Structure fields, std::vector<IndexSpec> indexes = {},
              std::vector<Record> records = {}) {
  TableSpec table;
  table.name = std::move(name);
  table.fields = std::move(fields);
  table.indexes = std::move(indexes);
  table.records = std::move(records);
  return table;
}

// Takes over the fields of the base but neither its indexes nor its records; a twin that needs an
// index names its own.
TableSpec twin(std::string name, const TableSpec& base, std::vector<IndexSpec> indexes = {}) {
  TableSpec table = own(std::move(name), base.fields, std::move(indexes));
  table.derivation = Derivation::Twin;
  table.base = base.name;
  return table;
}

// The layout comes from the tracked table's fields, and the base is noted by name.
TableSpec tracking(std::string name, const TableSpec& tracked) {
  TableSpec table = own(std::move(name), trackingLayout(tracked.fields));
  table.derivation = Derivation::Tracking;
  table.base = tracked.name;
  return table;
}

// Derived from the tracking table, not from the table it tracks: FBEST rests on tbest, which rests
// on best.
TableSpec changeLog(std::string name, const TableSpec& trackingTable) {
  TableSpec table = own(std::move(name), changeLogLayout(trackingTable.fields));
  table.derivation = Derivation::ChangeLog;
  table.base = trackingTable.name;
  return table;
}

// Takes the finished entry by value and changes only its place and its installed flag, so it can
// wrap any of the builders above.
TableSpec notInstalled(Place place, TableSpec table) {
  table.place = place;
  table.installed = false;
  return table;
}

// The locals stand in order of dependence, since a derived table copies the fields its base has at
// that moment. A new field belongs in the base's layout function, not in a twin.
std::vector<TableSpec> build() {
  using namespace layout;

  TableSpec settings = own("MWSTDAT", settingsFields(), {}, {settingsDefaults()});
  settings.place = Place::Local;
  settings.optionalFields = settingsOptionalFields();

  const TableSpec best = own("best", caseFields(), {{"xauftrnr", kCaseNumberKey}, {"xname", kNameKey}});
  // This index is keyed with leading zeros, "000123", where best has "   123" for the same case. A
  // seek has to use the form of the table it searches.
  const TableSpec vbest = twin("vbest", best, {{"xvauftrn", "strZero(auftrnr,6,0)"}, {"xvname", kNameKey}});
  const TableSpec tbest = tracking("tbest", best);
  const TableSpec tvbest = tracking("tvbest", vbest);

  // The line number is text, so it is turned into two digits: "3" becomes "03" and sorts before
  // "10".
  const TableSpec vv = own("vv", insuranceLineFields(), {{"xvvauf", "str(auftrnr,6,0) + StrZero(Val(bb),2,0)"}});
  const TableSpec tvv = tracking("tvv", vv);
  const TableSpec auftr = own("auftr", orderLineFields(), {{"xaufauf", kOrderLineKey}});
  const TableSpec tauftr = tracking("tauftr", auftr);
  const TableSpec arb = own("arb", workLineFields(), {{"xarbauf", kWorkLineKey}});
  const TableSpec vers = own("vers", addressFields(), {{"xverskz", "verskz"}}, {emptyAddress()});
  const TableSpec tvers = tracking("tvers", vers);

  // A new form table starts as a copy of bl_1 with 50 blank records, and the
  // form manager opens bl_1 without filling it up.
  const TableSpec forms = own("bl_1", formFields(), {}, std::vector<Record>(50));

  // Adding 1000 gives positions up to 999 four digits with the same first one: position 7 is keyed
  // as "1007", position 12 as "1012".
  TableSpec fieldDescriptions = notInstalled(
      Place::Data, own("s_.tak", fieldDescriptionFields(), {{"xFldPos", "Upper(fname)+StrZero(field_pos+1000,4,0)"}}));
  fieldDescriptions.format = Format::Sdf;

  const TableSpec comparison = notInstalled(Place::Comparison, own("abgl0", comparisonFields()));

  // A table left out here cannot be found by name, even if it was built above.
  return {
      settings,
      best,
      vbest,
      twin("abest", best, {{"xaauftrn", kCaseNumberKey}}),
      twin("gesauftr", best),  // the all-cases list empties and fills it, but never creates it
      tbest,
      tvbest,
      vv,
      twin("vvv", vv, {{"xvvvauf", kCaseNumberKey}}),
      twin("avv", vv, {{"xavvauf", kCaseNumberKey}}),
      tvv,
      auftr,
      twin("vauftr", auftr, {{"xvaufauf", kOrderLineKey}}),
      twin("aauftr", auftr, {{"xaaufauf", "str(auftrnr,6,0) + kennz"}}),
      tauftr,
      twin("AUFTR_B", auftr),
      arb,
      twin("varb", arb, {{"xvarbauf", kWorkLineKey}}),
      // Keyed on the text form in every directory, the local one too, so that seeks by text find it.
      twin("aarb", arb, {{"xaarbauf", kCaseNumberKey}}),
      vers,
      tvers,
      own("art", articleFields(), {{"xart_lei", "art_lei"}}),
      own("lzu", stockReceiptFields(), {{"xlzu", "art_lei"}}),
      own("serie", seriesFields(), {{"xserie", "str(zeile,4,0)"}}),
      own("term", appointmentFields(), {{"xterm", "str(year(datum))+str(month(datum))+str(day(datum))+berater"}}),
      own("kbbuch", cashBookFields(), {{"xkbbuch", kCashBookDateKey}}),
      own("kbtext", cashBookTextFields(), {{"xkbtext", "txnr"}}),
      own("kbbetrag", dailyBalanceFields(), {{"xkbbetr", kCashBookDateKey}}),
      own("txdat", storedLetterFields(), {{"xtx", kTextNameKey}}),
      own("folge", followUpPageFields(), {{"xfolge", kTextNameKey}}),
      own("gesamt", combinedFields(), {{"xgesamt", "gname"}}),
      own("adran", caseNumberFields(), {{"xadran", "auftrnr"}}),
      own("plzan", postcodeFields(), {{"xplzan", "plz"}}),
      own("vektexte", standardTextFields(), {}, {standardTexts()}),
      own("MAHNUNG", dunningLetterFields(), {{"xMahnung", "Str(auftrnr,6,0)"}}),
      own("AK_F_LOG", errorLogFields()),
      own("drubef", printerCommandFields(), {}, {printerCommands(), pageFonts()}),
      forms,
      twin("Bl_r", forms),
      twin("Bl_v", forms),
      twin("Bl_sfa", forms),
      twin("blatt1", forms),
      notInstalled(Place::Data, twin("Bl_rp", forms)),  // the optional prompt table of Bl_r
      notInstalled(Place::ChangeLogs, changeLog("FBEST", tbest)),
      notInstalled(Place::ChangeLogs, changeLog("FVBEST", tvbest)),
      notInstalled(Place::ChangeLogs, changeLog("FVV", tvv)),
      notInstalled(Place::ChangeLogs, changeLog("FAUFTR", tauftr)),
      notInstalled(Place::ChangeLogs, changeLog("FVERS", tvers)),
      notInstalled(Place::ChangeLogs, twin("LogTBest", tbest)),
      notInstalled(Place::ChangeLogs, twin("LogTVv", tvv)),
      notInstalled(Place::ChangeLogs, twin("LogTAuftr", tauftr)),
      notInstalled(Place::ChangeLogs, twin("LogTVers", tvers)),
      notInstalled(Place::Local, own("ttlauf", laptopRunFields())),
      notInstalled(Place::Data, own("verteil", deliveryFields())),
      comparison,
      notInstalled(Place::Comparison, twin("abgleich", comparison)),
      fieldDescriptions,
  };
}

}  // namespace

bool TableSpec::hasMemo() const {
  return std::any_of(fields.begin(), fields.end(), [](const rt::db::FieldSpec& f) { return f.type == 'M'; });
}

// The one byte at the start is the deletion mark that precedes the fields of a record; widths 6
// and 3 give a length of 10.
std::size_t TableSpec::recordLength() const {
  std::size_t length = 1;
  for (const rt::db::FieldSpec& f : fields) length += static_cast<std::size_t>(f.width);
  return length;
}

// The pointer leads into this entry's own fields and holds as long as they are not changed; null
// means there is no such field.
const rt::db::FieldSpec* TableSpec::field(std::string_view fieldName) const {
  for (const rt::db::FieldSpec& f : fields)
    if (sameName(f.name, fieldName)) return &f;
  return nullptr;
}

// Built once, at the first call. The list is constant afterwards, so pointers and references into
// it stay valid until the program ends.
const std::vector<TableSpec>& catalogue() {
  static const std::vector<TableSpec> tables = build();
  return tables;
}

// Tables that are not installed are found too, so a hit does not say that the file exists. Null
// for an unknown name.
const TableSpec* findTable(std::string_view name) {
  for (const TableSpec& t : catalogue())
    if (sameName(t.name, name)) return &t;
  return nullptr;
}

// For names that must be in the catalogue: a missing one is reported as an internal error, where
// findTable leaves the decision to its caller.
const TableSpec& table(std::string_view name) {
  if (const TableSpec* found = findTable(name)) return *found;
  throw rt::Error(rt::Error::Kind::Internal, "Tabellenkatalog", "Tabelle " + std::string(name) + " fehlt");
}

}  // namespace tables
