/*
 * Makes the same case records for two engines, an rt::db table and a SQLite database, so that
 * their timings rest on equal data. A record is worked out from its index alone, which is why
 * appendCases and insertCases agree without passing anything between them. caseTable and
 * caseDatabase fill their file on the first call and return the same path or connection
 * afterwards. The run scale is read at that moment, so setScale has to come first.
 */
#include "cases.h"

#include <unistd.h>
#include <algorithm>

#include <array>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "rt/core/codepage.h"
#include "rt/core/date.h"
#include "rt/core/error.h"

namespace bench {

using namespace rt::literals;

namespace {

// One row, in the field order of caseLayout. The texts are views taken from the static pools; the
// name is put together for each row and so owns its characters.
struct Case {
  int auftrnr;
  std::string_view berater;
  std::string name;
  std::string_view vorname;
  std::string_view strasse;
  std::string_view plzOrt;
  rt::Date geboren;
  rt::Date gestorben;
  double betrag;
  std::string_view kzwo;
  bool ok;
};

const std::vector<std::string_view>& pool(int which) {
  static const std::array<std::vector<std::string_view>, 6> pools = [] {
    std::array<std::vector<std::string_view>, 6> p;
    p[0] = {"ABC", "KLM", "XYZ", "MUE"};
    p[1] = {"Müller"_cp850, "Schmidt",    "Schneider", "Fischer",      "Weber",          "Meyer",
            "Wagner",       "Becker",     "Schulz",    "Hoffmann",     "Schäfer"_cp850,  "Koch",
            "Bauer",        "Richter",    "Klein",     "Wolf",         "Schröder"_cp850, "Neumann",
            "Schwarz",      "Zimmermann", "Braun",     "Krüger"_cp850, "Hofmann",        "Hartmann",
            "Lange",        "Schmitt",    "Werner",    "Schmitz",      "Krause",         "Meier",
            "Lehmann",      "Schmid",     "Schulze",   "Maier",        "Köhler"_cp850,   "Herrmann",
            "König"_cp850,  "Walter",     "Mayer",     "Huber",        "Kaiser",         "Fuchs",
            "Peters",       "Lang",       "Scholz",    "Möller"_cp850, "Weiß"_cp850,     "Jung",
            "Hahn",         "Schubert"};
    p[2] = {"Anna", "Bernd", "Christa", "Dieter", "Elfriede", "Franz", "Gertrud", "Heinz", "Ilse", "Jürgen"_cp850};
    p[3] = {"Hauptstraße 1"_cp850, "Bahnhofstr. 12", "Am Markt 3", "Lindenweg 27", "Schulstraße 8a"_cp850};
    p[4] = {"10115 Berlin", "80331 München"_cp850, "50667 Köln"_cp850, "20095 Hamburg", "04109 Leipzig"};
    p[5] = {"1", "2", " "};
    return p;
  }();
  return pools[static_cast<std::size_t>(which)];
}

std::string_view pick(int which, int index) {
  const std::vector<std::string_view>& values = pool(which);
  return values[static_cast<std::size_t>(index) % values.size()];
}

// The divisors make some fields change more slowly than others, so that combinations vary. Index
// 30 takes surname 30 / 7 = 4, Weber, and the letters E (30 % 26 = 4) and b (30 / 26 = 1): Weber
// Eb. The run of names starts over at index 118300.
Case caseAt(int index) {
  // A surname and a few letters from the number: many names, some alike.
  std::string name(pick(1, index / 7));
  name += ' ';
  name += static_cast<char>('A' + index % 26);
  name += static_cast<char>('a' + index / 26 % 26);
  // Births spread over 25000 days from 1920 on, and a death follows 20000 to 28999 days after its
  // birth.
  int born = rt::Date::fromYmd(1920, 1, 1).dayNumber() + index % 25000;
  // The amount peaks at 99999 * 12.34 = 1233987.66, which just fills the ten characters of BETRAG.
  return {caseNumber(index),
          pick(0, index),
          std::move(name),
          pick(2, index / 3),
          pick(3, index),
          pick(4, index / 5),
          rt::Date::fromDayNumber(born),
          rt::Date::fromDayNumber(born + 20000 + index % 9000),
          (index % 100000) * 12.34,
          pick(5, index),
          index % 3 == 0};
}

}  // namespace

const rt::db::Structure& caseLayout() {
  // Fields are numbered from 1 in this order: appendCases puts by number, and the SQLite columns
  // follow the same order, so a field moved here has to move in both.
  static const rt::db::Structure layout = {
      {"AUFTRNR", 'N', 6},    {"BERATER", 'C', 3},  {"NAME", 'C', 28},     {"VORNAME", 'C', 28},
      {"STRASSE", 'C', 28},   {"PLZ_ORT", 'C', 28}, {"GEB_DATUM", 'D', 8}, {"GESTORBEN", 'D', 8},
      {"BETRAG", 'N', 10, 2}, {"KZWO", 'C', 1},     {"ERLEDIGT", 'L', 1},
  };
  return layout;
}

namespace {
double runScale = 1.0;
}  // namespace

double scale() { return runScale; }
void setScale(double scale) { runScale = scale; }
int scaled(int full) { return std::max(1, static_cast<int>(full * runScale)); }
int caseCount() { return scaled(1'000'000); }

// 999999 * 7919 is about 7.9 billion, too much for an int, hence long long. 999983 is prime, so
// the first 999983 indexes give different numbers and index 999983 starts over at 1: a million
// cases hold 17 numbers twice. Index 127 gives 1005713 % 999983 + 1 = 5731.
int caseNumber(int index) { return static_cast<int>((static_cast<long long>(index) * 7919) % 999983) + 1; }

rt::db::WorkArea& openExclusive(int number, const std::string& table, std::vector<std::string> indexes) {
  rt::db::WorkArea& area = rt::db::area(number);
  if (!area.use(table, {.exclusive = true, .indexes = std::move(indexes)}))
    throw rt::Error(rt::Error::Kind::Lock, "USE", "Tabelle ist in Gebrauch", table);
  return area;
}

void appendCases(rt::db::WorkArea& area, int count) {
  for (int i = 0; i < count; ++i) {
    Case c = caseAt(i);
    // Nobody else can append to a table open exclusively.
    static_cast<void>(area.appendBlank());
    area.put(1, rt::Value(c.auftrnr));
    area.put(2, rt::Value(c.berater));
    area.put(3, rt::Value(std::move(c.name)));
    area.put(4, rt::Value(c.vorname));
    area.put(5, rt::Value(c.strasse));
    area.put(6, rt::Value(c.plzOrt));
    area.put(7, rt::Value(c.geboren));
    area.put(8, rt::Value(c.gestorben));
    area.put(9, rt::Value(c.betrag));
    area.put(10, rt::Value(c.kzwo));
    area.put(11, rt::Value(c.ok));
  }
  // One commit for all the records, to match the single transaction in insertCases.
  area.commit();
}

void execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "?";
    sqlite3_free(message);
    throw std::runtime_error(std::string(sql) + ": " + text);
  }
}

sqlite3* openSqlite(const std::filesystem::path& path) {
  // CREATE TABLE would fail on a table left from before; removing a file that isn't there is no
  // error.
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  execute(db,
          "CREATE TABLE cases(auftrnr INTEGER, berater TEXT, name TEXT, vorname TEXT, strasse TEXT, plz_ort TEXT, "
          "geb_datum TEXT, gestorben TEXT, betrag REAL, kzwo TEXT, erledigt INTEGER)");
  return db;
}

void insertCases(sqlite3* db, int count) {
  execute(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO cases VALUES(?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
  auto text = [&](int column, std::string_view value) {
    // SQLITE_TRANSIENT has SQLite copy the bytes at once, as a text may be a temporary that is
    // gone before the step.
    sqlite3_bind_text(insert, column, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  };
  for (int i = 0; i < count; ++i) {
    Case c = caseAt(i);
    sqlite3_bind_int(insert, 1, c.auftrnr);
    text(2, c.berater);
    text(3, c.name);
    text(4, c.vorname);
    text(5, c.strasse);
    text(6, c.plzOrt);
    text(7, c.geboren.dtos());
    text(8, c.gestorben.dtos());
    sqlite3_bind_double(insert, 9, c.betrag);
    text(10, c.kzwo);
    sqlite3_bind_int(insert, 11, c.ok);
    if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  execute(db, "COMMIT");
}

const std::string& caseTable() {
  static const std::string path = [] {
    std::string table = (benchDirectory() / "best.dbf").string();
    rt::db::createTable(table, caseLayout());
    rt::db::WorkArea& area = openExclusive(rt::db::freeArea(), table);
    appendCases(area, caseCount());
    // Closed again, so that a benchmark can open the table exclusively in an area of its own
    // choice.
    area.close();
    return table;
  }();
  return path;
}

sqlite3* caseDatabase() {
  static sqlite3* db = [] {
    sqlite3* opened = openSqlite(benchDirectory() / "cases.sqlite");
    insertCases(opened, caseCount());
    return opened;
  }();
  return db;
}

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  // The first figure in statm is the whole address space, read only to reach the second, the
  // resident pages. 25600 pages of 4096 bytes make 100 MB; if the file can't be read, the result
  // is 0.
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace bench
