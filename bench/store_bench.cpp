// The store of a text-mode invoice of 13 lines as the program makes it: each
// line's bookings on its article and a linked one taken back and the line
// deleted, then each line appended anew with its triple and its change log
// (the tracking tables opened exclusively and closed for each, as the
// recorder does) and booked again, then the case's totals with their triple.
// Whole or not at all through the store's journal, as the program does it;
// without the journal, as it was; and the same rows changed in one SQLite
// transaction (rollback journal, full sync). Each round stores the invoice of
// the next of a hundred cases, so that a round does not meet the lines every
// round before it deleted from the same case.
//
// Beside it, a store of the year start's shape: every article's yearly
// figures set back and every receipt of the year carried over, 3,860 records
// at full scale, through the journal and without it (each table handed to the
// disk at the end).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "cases.h"
#include "ratios.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/expr/install.h"
#include "rt/os/paths.h"

namespace {

using rt::Value;
using rt::db::RecNo;
using rt::db::WorkArea;

constexpr int kLines = 13;
// The invoices stored are those of cases 4711 to 4810. The filler lines and cases are numbered
// from 10000 up, so they never share a number with them.
constexpr int kFirstCase = 4711;
constexpr int kInvoices = 100;
// The table sizes are functions, not constants, because main takes --scale from the arguments at
// run time, before the tables are made.
int otherLineCount() { return bench::scaled(20000); }
int articleCount() { return bench::scaled(2000); }
int caseCount() { return bench::scaled(5000); }
int yearArticleCount() { return bench::scaled(3000); }
int receiptCount() { return bench::scaled(860); }

// Also the layout of the tracking tables tlines and flines: track() copies fields by position, so
// the three tables have to keep the same order of fields.
const rt::db::Structure& lineLayout() {
  static const rt::db::Structure layout = {
      {"AUFTRNR", 'N', 6},    {"RN", 'C', 1},           {"KENNZ", 'C', 1},      {"ZEILE", 'C', 2},
      {"ZUGR_Z_ST", 'C', 6},  {"BEZEICH", 'C', 45},     {"BEZEICHF1", 'C', 35}, {"BEZEICHF2", 'C', 15},
      {"BETRAG", 'N', 10, 2}, {"BETRAGEU", 'N', 10, 2}, {"MWST_SCHL", 'C', 1},  {"TTMM", 'C', 4},
      {"TTDATUM", 'D', 8},    {"TTZEIT", 'C', 8},       {"TTFLAG", 'C', 20},    {"TTUSER", 'C', 30}};
  return layout;
}

// Serves both the invoice's article table and the year start's. PRDECKE holds the number of the
// linked article, which book() follows.
const rt::db::Structure& articleLayout() {
  static const rt::db::Structure layout = {{"ART_LEI", 'C', 6},      {"BEZ", 'C', 45},       {"BESTAND", 'N', 8},
                                           {"MGJAHR", 'N', 8},       {"UMSATZ", 'N', 12, 2}, {"UMSATZEU", 'N', 12, 2},
                                           {"VK_PREIS", 'N', 10, 2}, {"PRDECKE", 'C', 6}};
  return layout;
}

// TTFLAG has to stay in this layout, since track() writes it in the copies of the case record made
// in tcases and fcases.
const rt::db::Structure& caseLayout() {
  static const rt::db::Structure layout = {{"AUFTRNR", 'N', 6},        {"NAME", 'C', 28},  {"VORNAME", 'C', 28},
                                           {"STRASSE", 'C', 28},       {"ORT", 'C', 28},   {"RECHBETR1", 'N', 12, 2},
                                           {"RECHBTR1EU", 'N', 12, 2}, {"TTFLAG", 'C', 20}};
  return layout;
}

std::string file(const std::string& name) { return (bench::benchDirectory() / name).string(); }

// Six characters, the width of ART_LEI and PRDECKE, so that the result serves as field value and
// as seek key alike: article(5) is 1005 padded on the left.
std::string article(int n) { return rt::padLeft(std::to_string(1000 + n), 6); }

// Fills each table through work area 1, which is closed before the next one is opened there. The
// indexes are built after the rows are in, so the appends do not have to maintain them. The
// tracking tables start empty and get no index.
void makeTables() {
  rt::os::setDefaultDirectory(bench::benchDirectory().string() + "/");
  rt::db::createTable(file("lines.dbf"), lineLayout());
  rt::db::createTable(file("art.dbf"), articleLayout());
  rt::db::createTable(file("cases.dbf"), caseLayout());
  for (const char* tracking : {"tlines.dbf", "flines.dbf"}) rt::db::createTable(file(tracking), lineLayout());
  for (const char* tracking : {"tcases.dbf", "fcases.dbf"}) rt::db::createTable(file(tracking), caseLayout());
  WorkArea& lines = bench::openExclusive(1, file("lines.dbf"));
  for (int n = 0; n < otherLineCount() + kInvoices * kLines; ++n) {
    if (!lines.appendBlank()) throw rt::Error(rt::Error::Kind::Lock, "APPEND", "lines");
    // Negative for the filler lines, which come first, ten to a case. At full scale n = 19999
    // gives case 11999; n = 20000 gives own = 0 and case 4711, and n = 20013 gives own = 13 and
    // case 4712, so each invoice starts with 13 lines.
    const int own = n - otherLineCount();
    lines.put("AUFTRNR", Value(own >= 0 ? kFirstCase + own / kLines : 10000 + n / 10));
    lines.put("RN", Value(" "));
    lines.put("KENNZ", Value(n % 3 == 0 ? "2" : "1"));
    lines.put("ZEILE", Value(rt::padLeft(std::to_string(n % 10 + 1), 2)));
    lines.put("ZUGR_Z_ST", Value(article(n % articleCount())));
    lines.put("BEZEICH", Value("Sarg Kiefer mit Ausstattung"));
    lines.put("BETRAG", Value(800.0));
    lines.put("BETRAGEU", Value(409.03));
  }
  // The case number leads the key at a fixed width of six, so the lines of one case stand together
  // and a seek with the number alone finds the first of them.
  lines.createIndex(file("xlines"), "Str(AUFTRNR,6,0)+RN+KENNZ+ZEILE");
  lines.close();
  WorkArea& articles = bench::openExclusive(1, file("art.dbf"));
  for (int n = 0; n < articleCount(); ++n) {
    if (!articles.appendBlank()) throw rt::Error(rt::Error::Kind::Lock, "APPEND", "art");
    articles.put("ART_LEI", Value(article(n)));
    articles.put("BEZ", Value("Artikel " + std::to_string(n)));
    articles.put("BESTAND", Value(100));
    // Each article links to the next and the last one back to the first, so that every link leads
    // to an existing article.
    articles.put("PRDECKE", Value(article((n + 1) % articleCount())));
  }
  articles.createIndex(file("xart"), "ART_LEI");
  articles.close();
  WorkArea& cases = bench::openExclusive(1, file("cases.dbf"));
  for (int n = 0; n < caseCount(); ++n) {
    if (!cases.appendBlank()) throw rt::Error(rt::Error::Kind::Lock, "APPEND", "cases");
    // The first hundred records are the cases whose invoices are stored; the others only give the
    // table its size.
    cases.put("AUFTRNR", Value(n < kInvoices ? kFirstCase + n : 10000 + n));
    cases.put("NAME", Value("Meyer"));
  }
  cases.createIndex(file("xcases"), "Str(AUFTRNR,6,0)");
  cases.close();
}

const rt::db::Structure& receiptLayout() {
  static const rt::db::Structure layout = {
      {"ART_LEI", 'C', 6}, {"MENGE", 'N', 8}, {"DATUM", 'D', 8}, {"VORTRAG", 'N', 8}};
  return layout;
}

// The year start has tables of its own, so its passes over every record leave the articles of the
// invoice store as they are.
void makeYearTables() {
  rt::db::createTable(file("yart.dbf"), articleLayout());
  rt::db::createTable(file("ylzu.dbf"), receiptLayout());
  WorkArea& articles = bench::openExclusive(1, file("yart.dbf"));
  for (int n = 0; n < yearArticleCount(); ++n) {
    static_cast<void>(articles.appendBlank());
    articles.put("ART_LEI", Value(article(n)));
    articles.put("BEZ", Value("Artikel " + std::to_string(n)));
    articles.put("MGJAHR", Value(12));
    articles.put("UMSATZ", Value(9600.0));
  }
  articles.createIndex(file("xyart"), "ART_LEI");
  articles.close();
  WorkArea& receipts = bench::openExclusive(1, file("ylzu.dbf"));
  for (int n = 0; n < receiptCount(); ++n) {
    static_cast<void>(receipts.appendBlank());
    receipts.put("ART_LEI", Value(article(n % yearArticleCount())));
    receipts.put("MENGE", Value(5));
  }
  receipts.createIndex(file("xylzu"), "ART_LEI");
  receipts.close();
}

// Both passes walk the tables in index order while writing to them. That works because ART_LEI,
// the key of both indexes, is not among the fields changed, so no record moves within the order
// during the walk. At full scale a round writes 3000 articles and 860 receipts.
void EngineYearStart(benchmark::State& state, bool journaled) {
  WorkArea& articles = bench::openExclusive(4, file("yart.dbf"), {file("xyart")});
  WorkArea& receipts = bench::openExclusive(5, file("ylzu.dbf"), {file("xylzu")});
  int round = 0;
  for (auto _ : state) {
    ++round;
    // Made inside the timed loop, so opening the transaction and committing it count toward the
    // round. Without the journal it stays empty and the else branch below commits each table by
    // itself.
    std::optional<rt::db::Transaction> store;
    if (journaled) store.emplace("Jahresbeginn");
    for (articles.goTop(); !articles.eof(); articles.skip()) {
      articles.put("MGJAHR", Value(0));
      // The round number makes the value differ from the one the previous round left.
      articles.put("UMSATZ", Value(static_cast<double>(round)));
    }
    for (receipts.goTop(); !receipts.eof(); receipts.skip()) receipts.put("VORTRAG", Value(round));
    if (store) {
      store->commit();
    } else {
      articles.commit();
      receipts.commit();
    }
  }
  // Outside the timed loop. It also frees the tables for the next benchmark, which opens them
  // exclusively again.
  rt::db::closeAll();
}

// Opens a table with its index without asking for exclusive use, which is why the store locks the
// records it changes. Throws when the table cannot be had.
WorkArea& openShared(int number, const std::string& table, const std::string& index) {
  WorkArea& area = rt::db::area(number);
  rt::db::OpenOptions options;
  options.indexes = {file(index)};
  if (!area.use(file(table), options)) throw rt::Error(rt::Error::Kind::Lock, "USE", table);
  return area;
}

// Stock, yearly quantity and turnover of an article and its linked one, each under its lock.
void book(WorkArea& articles, const std::string& number, int stock, double amount) {
  // A stock of -1 books a sale and +1 takes it back. Booking 800 on an article with stock 100 and
  // no sales gives stock 99, quantity 1 and turnover 800; the call with +1 restores all three. The
  // linked article gets stock and quantity but no turnover.
  if (!articles.seek(Value(number))) return;
  // Read before the loop, because the seeks there move the area to other records.
  const std::string linked = articles.get("PRDECKE").text();
  for (const std::string& each : {number, linked}) {
    if (!articles.seek(Value(each)) || !articles.lock()) continue;
    articles.put("BESTAND", Value(articles.get("BESTAND").num() + stock));
    articles.put("MGJAHR", Value(articles.get("MGJAHR").num() - stock));
    if (each == number) articles.put("UMSATZ", Value(articles.get("UMSATZ").num() - stock * amount));
    articles.unlock(articles.recNo());
  }
}

// A triple and its change log, each table held for its writes alone.
void track(const WorkArea& record, const std::string& tracking, const std::string& log) {
  // One call appends three images to each of two tables, six rows in all. An invoice makes 14
  // calls, one for each line and one for the case, hence 28 exclusive opens and 84 rows.
  for (const std::string& table : {tracking, log}) {
    WorkArea& area = bench::openExclusive(11, file(table));
    for (int image = 0; image < 3; ++image) {
      if (!area.appendBlank()) throw rt::Error(rt::Error::Kind::Lock, "APPEND", table);
      // Copies by field number up to the shorter record. TTFLAG is set afterwards, as the copy
      // would otherwise overwrite it.
      for (int n = 1; n <= record.fieldCount() && n <= area.fieldCount(); ++n) area.put(n, record.get(n));
      area.put("TTFLAG", Value("0"));
    }
    area.close();
  }
}

// Expects the three areas open with their indexes active. It moves the current record in each of
// them, so a caller cannot rely on the position afterwards.
void storeInvoice(WorkArea& lines, WorkArea& articles, WorkArea& cases, int invoice) {
  // The record numbers are gathered before anything changes, so the walk is finished when the
  // deletions start. It ends at the first line of another case and passes over lines deleted by an
  // earlier store.
  std::vector<RecNo> loaded;
  const std::string key = rt::padLeft(std::to_string(invoice), 6);
  for (lines.seek(Value(key)); !lines.eof() && lines.get("AUFTRNR").num() == invoice; lines.skip())
    if (!lines.deleted()) loaded.push_back(lines.recNo());
  // The locks on all the old lines are taken before the first booking is reversed and kept until
  // held.clear(), after the last deletion.
  std::vector<rt::db::RecordLock> held;
  for (RecNo record : loaded) held.emplace_back(lines, record);
  for (RecNo record : loaded) {
    lines.goTo(record);
    // Only lines with KENNZ "1" are taken back, matching the n % 3 != 0 test that decides below
    // which new lines are booked. The two conditions have to change together, or a later store of
    // the same case would reverse something never booked.
    if (lines.get("KENNZ").text() == "1") book(articles, lines.get("ZUGR_Z_ST").text(), 1, lines.get("BETRAG").num());
    lines.goTo(record);
    lines.deleteRecord();
  }
  held.clear();
  for (int n = 1; n <= kLines; ++n) {
    if (!lines.appendBlank()) throw rt::Error(rt::Error::Kind::Lock, "APPEND", "lines");
    // Lives to the end of the loop body, so the new line stays locked while it is filled, tracked
    // and booked.
    const rt::db::RecordLock appended = rt::db::RecordLock::appended(lines);
    lines.put("AUFTRNR", Value(invoice));
    lines.put("RN", Value(" "));
    lines.put("KENNZ", Value(n % 3 == 0 ? "2" : "1"));
    lines.put("ZEILE", Value(rt::padLeft(std::to_string(n), 2)));
    lines.put("ZUGR_Z_ST", Value(article(n)));
    lines.put("BEZEICH", Value("Sarg Kiefer mit Ausstattung"));
    lines.put("BETRAG", Value(800.0));
    lines.put("BETRAGEU", Value(409.03));
    track(lines, "tlines.dbf", "flines.dbf");
    // Of the 13 lines, 3, 6, 9 and 12 carry KENNZ "2" and are not booked; the other nine are. The
    // amount repeats the BETRAG written above, which the take-back reads from the line.
    if (n % 3 != 0) book(articles, article(n), -1, 800);
  }
  if (!cases.seek(Value(key)) || !cases.lock()) return;
  // Adding 1 gives the total a new value at every store.
  cases.put("RECHBETR1", Value(cases.get("RECHBETR1").num() + 1));
  track(cases, "tcases.dbf", "fcases.dbf");
  cases.unlock(cases.recNo());
}

void EngineStore(benchmark::State& state, bool journaled) {
  WorkArea& lines = openShared(1, "lines.dbf", "xlines.ntx");
  WorkArea& articles = openShared(2, "art.dbf", "xart.ntx");
  WorkArea& cases = openShared(3, "cases.dbf", "xcases.ntx");
  int round = 0;
  for (auto _ : state) {
    // Round 0 stores case 4711, round 99 case 4810, and round 100 would return to 4711. With 40
    // iterations a run stays within 4711 to 4750.
    const int invoice = kFirstCase + round++ % kInvoices;
    std::optional<rt::db::Transaction> store;
    if (journaled) store.emplace("Rechnung zu Auftrag " + std::to_string(invoice));
    storeInvoice(lines, articles, cases, invoice);
    // Without the journal nothing is committed here, and the round ends with the last write of
    // storeInvoice.
    if (store) store->commit();
  }
  rt::db::closeAll();
}

void SqliteStore(benchmark::State& state) {
  sqlite3* db = bench::openSqlite(bench::benchDirectory() / "store.sqlite");
  bench::execute(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
  // The cases table has to exist already when openSqlite returns, since only its index is created
  // here.
  bench::execute(db,
                 "CREATE TABLE lines(auftrnr, rn, kennz, zeile, art, bezeich, betrag, betrageu);"
                 "CREATE INDEX xlines ON lines(auftrnr, rn, kennz, zeile);"
                 "CREATE TABLE art(art_lei PRIMARY KEY, bestand, mgjahr, umsatz, prdecke);"
                 "CREATE INDEX xcases ON cases(auftrnr);"
                 "CREATE TABLE tracking(auftrnr, bezeich, betrag, ttflag);");
  // One transaction around the whole fill; otherwise each insert would be a transaction of its own
  // with a full sync.
  bench::execute(db, "BEGIN");
  for (int n = 0; n < articleCount(); ++n)
    bench::execute(
        db, ("INSERT INTO art VALUES('" + article(n) + "', 100, 0, 0, '" + article((n + 1) % articleCount()) + "')")
                .c_str());
  for (int n = 0; n < otherLineCount() + kInvoices * kLines; ++n) {
    const int own = n - otherLineCount();
    bench::execute(
        db, ("INSERT INTO lines VALUES(" + std::to_string(own >= 0 ? kFirstCase + own / kLines : 10000 + n / 10) +
             ", ' ', '1', " + std::to_string(n % 10 + 1) + ", '" + article(n % articleCount()) +
             "', 'Sarg Kiefer mit Ausstattung', 800, 409.03)")
                .c_str());
  }
  for (int n = 0; n < caseCount(); ++n)
    bench::execute(db, ("INSERT INTO cases(auftrnr, betrag) VALUES(" +
                        std::to_string(n < kInvoices ? kFirstCase + n : 10000 + n) + ", 0)")
                           .c_str());
  bench::execute(db, "COMMIT");
  // Ends inside an open quote: the callers append the article number and the closing quote.
  const std::string booking =
      "UPDATE art SET bestand = bestand - 1, mgjahr = mgjahr + 1, umsatz = umsatz + 800 WHERE art_lei = '";
  int round = 0;
  for (auto _ : state) {
    const std::string invoice = std::to_string(kFirstCase + round++ % kInvoices);
    bench::execute(db, "BEGIN");
    // Stands for the take-back and runs the same UPDATE as the booking, so the figures keep
    // running in one direction; what counts is the work, 26 updates on the articles and their
    // successors.
    for (int n = 1; n <= kLines; ++n) {
      bench::execute(db, (booking + article(n) + "'").c_str());
      bench::execute(db, (booking + article(n + 1) + "'").c_str());
    }
    bench::execute(db, ("DELETE FROM lines WHERE auftrnr = " + invoice).c_str());
    for (int n = 1; n <= kLines; ++n) {
      bench::execute(db, ("INSERT INTO lines VALUES(" + invoice + ", ' ', '1', " + std::to_string(n) + ", '" +
                          article(n) + "', 'Sarg Kiefer mit Ausstattung', 800, 409.03)")
                             .c_str());
      // Six rows for three images in each of two tracking tables, as track() writes them.
      for (int image = 0; image < 6; ++image)
        bench::execute(
            db, ("INSERT INTO tracking VALUES(" + invoice + ", 'Sarg Kiefer mit Ausstattung', 800, '0')").c_str());
      bench::execute(db, (booking + article(n) + "'").c_str());
      bench::execute(db, (booking + article(n + 1) + "'").c_str());
    }
    bench::execute(db, ("UPDATE cases SET betrag = betrag + 1 WHERE auftrnr = " + invoice).c_str());
    for (int image = 0; image < 6; ++image)
      bench::execute(db, ("INSERT INTO tracking VALUES(" + invoice + ", 'Meyer', 0, '0')").c_str());
    bench::execute(db, "COMMIT");
  }
  sqlite3_close(db);
}

}  // namespace

// The part before the slash groups the contenders of one operation and the part after it names
// them. The one registered first is reported first and becomes the divisor of the ratios, so the
// order of these registrations matters.
BENCHMARK_CAPTURE(EngineStore, journal, true)
    ->Name("Store13Lines/Journal")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK_CAPTURE(EngineStore, plain, false)->Name("Store13Lines/Plain")->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(SqliteStore)->Name("Store13Lines/Sqlite")->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK_CAPTURE(EngineYearStart, journal, true)
    ->Name("YearStart/Journal")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(EngineYearStart, plain, false)
    ->Name("YearStart/Plain")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The order matters: the expressions are installed before the index keys use them, the scale is
// taken before the tables are sized by it, and the tables are made before the benchmarks open
// them. They are made once, so each engine benchmark continues on what the one before it left.
int main(int argc, char** argv) {
  rt::expr::install();
  bench::takeScale(argc, argv);
  makeTables();
  makeYearTables();
  return bench::runWithRatios(argc, argv);
}
