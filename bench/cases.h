#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rt/db/db.h"

namespace bench {

// A million case-like records: the case number, the adviser, names and
// addresses, two dates, an amount and a flag, the same in both engines.
inline constexpr int kCases = 1'000'000;

const rt::db::Structure& caseLayout();

// Where the benchmarks keep their files: $QIRA_BENCH_DIR or a folder in the
// system's temporary directory (removed at the end), made empty at the first call.
const std::filesystem::path& benchDirectory();

// The case number of record `index` (from 0): scattered over 1..999983, so
// that an index has something to sort, with a few numbers twice.
int caseNumber(int index);

// The table open exclusively in the area; a refusal is an Error.
rt::db::WorkArea& openExclusive(int area, const std::string& table, std::vector<std::string> indexes = {});

// Appends `count` cases to the table open (exclusively) in the area, and commits.
void appendCases(rt::db::WorkArea& area, int count);

// The same cases in a SQLite table "cases" (same columns), one transaction.
void insertCases(sqlite3* db, int count);

// A SQLite database file made anew.
sqlite3* openSqlite(const std::filesystem::path& path);
void execute(sqlite3* db, const char* sql);

// The engine's table and SQLite's database of kCases cases, made at the first call.
const std::string& caseTable();
sqlite3* caseDatabase();

// What the process holds in memory now.
double residentMegabytes();

}  // namespace bench
