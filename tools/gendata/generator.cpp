#include "generator.h"

#include <algorithm>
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
const char* const kFirstNames[] = {"Maria", "Heinrich", "Anna-Katharina", "Josef", "Elisabeth", "Bernhard"};
const char* const kCemeteries[] = {"Zentralfriedhof Münster", "Waldfriedhof Lauheide", "Friedhof Coesfeld-Lette"};
const char* const kInsurers[] = {"AOK NordWest", "Provinzial Lebensversicherung", "Knappschaft Bahn-See",
                                 "Allianz Lebensversicherungs-AG"};
const char* const kGroups = "SUZ";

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

std::string articleNumber(long n) {
  const std::string digits = std::to_string(n + 1);
  return "A" + std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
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
        a.put("VORNAME", rt::utf8ToCp850(kFirstNames[n % 6]));
        a.put("ANSP_NAME", placeholder ? "#" : rt::utf8ToCp850(kNames[(n + 3) % 8]));
        a.put("ANSP_VNAME", rt::utf8ToCp850(kFirstNames[(n + 1) % 6]));
        a.put("ANSP_STR", std::string("Hauptstraße "_cp850) + std::to_string(n % 120 + 1));
        a.put("ANSP_ORT", rt::utf8ToCp850(kPlaces[(n + 1) % 4]));
        a.put("PLZ_ORT", rt::utf8ToCp850(kPlaces[n % 4]));
        a.put("GESTORBEN", dayOf(n));
        a.put("BEERD_DAT", dayOf(n) + 6);
        a.put("BEERD_ZEIT", n % 2 == 0 ? 10.3 : 14.0);
        a.put("PASTOR", std::string("Pfarrer Dr. Brinkhoff-Überwasser"_cp850).substr(0, 28));
        a.put("BEIFRIED", rt::utf8ToCp850(kCemeteries[n % 3]));
        a.put("KOMMBEERD1", "Trauerfeier in der Kapelle");
        a.put("KOMMBEERD2", "anschl. Kaffeetafel im Hof");
        a.put("KZOFFGE", n % 3 == 0 ? "GK" : "OA");
        a.put("BEST_ART", n % 2 == 0 ? "E" : "F");
        a.put("NOTIZ", rt::Value::memo(n % 10 == 0 ? std::string("Angehörige informiert."_cp850) : std::string()));
      },
      progress);
  fill(
      "vv", cases * 2,
      [](rt::db::WorkArea& a, long n) {
        a.put("AUFTRNR", static_cast<double>(n / 2 + 1));
        a.put("VERSKZ", "AOK");
        a.put("NAME1", rt::utf8ToCp850(kInsurers[n % 4]));
        a.put("NAME2", "Sterbegeldabteilung");
        a.put("ERF_DATUM", dayOf(n / 2));
        a.put("BEZ_AM", dayOf(n / 2) + 30);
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
        a.put("BEZEICHF1", "Grabstelle Reihengrab, Nutzungsgebühr"_cp850);
        const double amount = 10.0 + n % 1000;
        a.put("BETRAG", amount);
        a.put("BETRAGEU", euro(amount));
      },
      progress);
  // The registers: a few hundred addresses and articles, five receipts an article.
  const long registers = std::max(20L, static_cast<long>(2000 * size.scale));
  fill(
      "vers", registers,
      [](rt::db::WorkArea& a, long n) {
        a.put("VERSKZ", "V" + std::to_string(n + 1));
        a.put("NAME1", rt::utf8ToCp850(kInsurers[n % 4]));
        a.put("NAME2", "Sterbegeldabteilung");
        a.put("STRASSE", std::string("Königsstraße "_cp850) + std::to_string(n % 90 + 1));
        a.put("PLZ_ORT", rt::utf8ToCp850(kPlaces[n % 4]));
        a.put("TEL", "(0251) 4711-" + std::to_string(n % 1000));
        a.put("GRUPPE", n % 3 == 0 ? "KK" : "VS");
      },
      progress);
  fill(
      "art", registers,
      [](rt::db::WorkArea& a, long n) {
        const bool own = n % 3 != 0;
        a.put("ART_LEI", articleNumber(n));
        a.put("KENNZ", std::string(1, kGroups[n % 3]));
        a.put("AUSG", own ? "1" : "2");
        a.put("BEZ", "Sarg Eiche natur, Innenausstattung Seide");
        a.put("BEZ2", "mit Decke und Kissen");
        a.put("BEZF1", "Grabstelle Reihengrab, Nutzungsgebühr"_cp850);
        a.put("BEZF2", "fremd");
        const double price = 250.0 + n % 40 * 97.5;
        a.put("EK_PREIS", price);
        a.put("EK_PREISEU", euro(price));
        a.put("VK_PREIS", price * 1.6);
        a.put("VK_PREISEU", euro(price * 1.6));
        a.put("UMSATZ", price * 1.6 * (n % 25));
        a.put("UMSATZEU", euro(price * 1.6 * (n % 25)));
        a.put("MGJAHR", static_cast<double>(n % 25));
        a.put("BESTAND", static_cast<double>(n % 12));
        a.put("MIND_BEST", static_cast<double>(n % 5));
        a.put("LIEF", "L" + std::to_string(n % 90 + 10));
        a.put("LIEFBEZ", "Eiche natur Modell " + std::to_string(n % 900 + 100));
        a.put("LEING", dayOf(n));
      },
      progress);
  fill(
      "lzu", registers * 5,
      [](rt::db::WorkArea& a, long n) {
        a.put("ART_LEI", articleNumber(n / 5));
        a.put("DATUM", dayOf(n));
        a.put("ANZ", static_cast<double>(n % 7 + 1));
        const double price = 250.0 + n / 5 % 40 * 97.5;
        a.put("EKP", price);
        a.put("EKPEU", euro(price));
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
