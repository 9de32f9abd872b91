#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "folder.h"
#include "rt/db/db.h"

namespace bench {

// The share of the full sizes a run works on: 1 unless the run was given
// --scale=X (a check that the benchmarks still run takes the smallest).
double scale();
void setScale(double scale);

// `full` at the run's scale, at least one.
int scaled(int full);

// A million case-like records at full scale: the case number, the adviser,
// names and addresses, two dates, an amount and a flag, the same in both engines.
int caseCount();

const rt::db::Structure& caseLayout();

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
