#include "generator.h"

#include <string>

#include "installation.h"
#include "rt/core/codepage.h"
#include "rt/core/date.h"
#include "rt/core/error.h"
#include "rt/core/value.h"
#include "rt/db/db.h"
#include "tables/upkeep.h"

namespace gendata {

namespace {

using namespace rt::literals;

constexpr const char* kData = "C:\\QIRA\\";
const char* const kNames[] = {"Meier", "Schulte", "Brinkmann", "Hüsing", "Tenbrink", "Overbeck", "Lammers", "Höping"};
const char* const kPlaces[] = {"48143 Münster", "48653 Coesfeld", "48249 Dülmen", "59348 Lüdinghausen"};

using Filler = std::function<void(rt::db::WorkArea&, long)>;

// Appends the records without their index files, then builds these from the
// catalogue: one sort each instead of an insert per record and index.
void fill(const char* table, long count, const Filler& filler, const std::function<void(std::string_view)>& progress) {
  rt::db::SelectScope scope(rt::db::freeArea());
  rt::db::WorkArea& area = rt::db::current();
  rt::db::OpenOptions exclusive;
  exclusive.exclusive = true;
  if (!area.use(std::string(kData) + table, exclusive))
    throw rt::Error(rt::Error::Kind::Lock, "USE", "Tabelle ist in Gebrauch", table);
  for (long n = 0; n < count; ++n) {
    // Nobody else can append to a table open exclusively.
    static_cast<void>(area.appendBlank());
    filler(area, n);
    if (n % 100 == 99) area.deleteRecord();
    if (progress && count >= 10 && (n + 1) % (count / 10) == 0)
      progress(std::string(table) + ": " + std::to_string(n + 1) + " von " + std::to_string(count));
  }
  tables::buildIndexes(kData, table);
  area.close();
}

rt::Date dayOf(long n) { return rt::Date::fromYmd(2015, 1, 1) + static_cast<int>(n % 3650); }

// The euro side of a mark amount, as the program keeps the pair.
double euro(double mark) { return rt::roundHalfAway(mark / 1.95583, 2); }

}  // namespace

void generate(const std::filesystem::path& root, Size size, const std::function<void(std::string_view)>& progress) {
  setup::buildInstallation(root, progress);
  const long cases = static_cast<long>(100000 * size.scale);
  const long linesPerCase = 20;
  const long events = static_cast<long>(500000 * size.scale);

  fill(
      "best", cases,
      [](rt::db::WorkArea& a, long n) {
        const bool placeholder = n % 1000 == 500;
        a.put("AUFTRNR", static_cast<double>(n + 1));
        a.put("NAME", placeholder ? "#" : rt::utf8ToCp850(kNames[n % 8]));
        a.put("VORNAME", "Maria");
        a.put("ANSP_NAME", placeholder ? "#" : rt::utf8ToCp850(kNames[(n + 3) % 8]));
        a.put("PLZ_ORT", rt::utf8ToCp850(kPlaces[n % 4]));
        a.put("GESTORBEN", dayOf(n));
        a.put("NOTIZ", rt::Value::memo(n % 10 == 0 ? std::string("Angehörige informiert."_cp850) : std::string()));
      },
      progress);
  fill(
      "vv", cases * 2,
      [](rt::db::WorkArea& a, long n) {
        a.put("AUFTRNR", static_cast<double>(n / 2 + 1));
        a.put("VERSKZ", "AOK");
        a.put("POL_BETRAG", 1500.0 + n % 100);
        a.put("BB", std::to_string(n % 2 + 1));
        const double paid = 700.0 + n % 100;
        a.put("BEZ_BETRAG", paid);
        a.put("BEZ_BETREU", euro(paid));
      },
      progress);
  fill(
      "auftr", cases * linesPerCase,
      [](rt::db::WorkArea& a, long n) {
        a.put("AUFTRNR", static_cast<double>(n / linesPerCase + 1));
        // One line in four a bought-in service.
        a.put("KENNZ", n % 4 == 3 ? "2" : "1");
        a.put("ZEILE", rt::padLeft(std::to_string(n % linesPerCase + 1), 2));
        a.put("RN", n % 3 == 0 ? "1" : "2");
        a.put("BEZEICH", "Sarg Eiche natur, Innenausstattung");
        const double amount = 10.0 + n % 1000;
        a.put("BETRAG", amount);
        a.put("BETRAGEU", euro(amount));
      },
      progress);
  fill(
      "term", events,
      [](rt::db::WorkArea& a, long n) {
        a.put("DATUM", dayOf(n));
        a.put("TX", std::string("Beratungsgespräch mit Angehörigen"_cp850));
        a.put("BERATER", std::to_string(n % 9 + 1));
      },
      progress);
  fill(
      "kbbuch", events,
      [](rt::db::WorkArea& a, long n) {
        a.put("DATUM", dayOf(n));
        a.put("EINN", static_cast<double>(n % 500));
        a.put("AUFTRNR", std::to_string(n % 100000 + 1));
        a.put("TX", "Barzahlung");
      },
      progress);
}

}  // namespace gendata
