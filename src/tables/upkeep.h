#pragma once

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

// Every open is exclusive while it lives; shared again at its end, also when
// the run ends the program.
class ExclusiveUse {
 public:
  ExclusiveUse();
  ~ExclusiveUse();
  ExclusiveUse(const ExclusiveUse&) = delete;
  ExclusiveUse& operator=(const ExclusiveUse&) = delete;
};

// The work of the check runs on one directory ("" for the data directory,
// or a drive path such as "C:\QIRA\"), with the screen lines of its report:
// how far it is, which table it went without, what it left behind.
class Upkeep {
 public:
  // Finishes first the rewrites of tables that a run cut off left half done.
  explicit Upkeep(std::string directory);

  // Erases the scratch tables the editors leave in `directory`; a file another
  // workstation holds open stays.
  static void eraseScratchFiles(const std::string& directory);

  // Opens the table without an index into the current work area. A missing
  // table is noted on the screen and skipped: false.
  bool open(std::string_view table);
  // Packs each table; `before` runs on the open table first.
  void pack(std::initializer_list<std::string_view> tables, const std::function<void()>& before = {});
  // Builds every index file the catalogue gives the table, from the open table.
  void buildIndexes();
  void reindex(std::initializer_list<std::string_view> tables);
  // Packs each table and builds its index files in the same open.
  void packAndIndex(std::initializer_list<std::string_view> tables);

  // A line of the report; when its rows are full the user reads them first.
  void note(const std::string& line);
  // Waits until the user has read the report, when there is one. A run the
  // user started passes `done`, which takes the wait line's place, and waits
  // in any case: it does not end without a word.
  void awaitReading(std::string_view done = {});
  // The end of a run the user started: `run` ("Prüflauf") ends, with what was
  // packed and built anew and what was only indexed, the latter named in the
  // report, and the user reads it.
  void finish(std::string_view run);

 private:
  std::string indexDirectory() const;

  std::string directory_;
  // The tables packed and those whose index files were built, in order.
  std::vector<std::string> packed_;
  std::vector<std::string> indexed_;
  std::string table_;
  std::set<std::string> missing_;
  int noteRow_;
};

// Packs the table open in the current work area. Its index files in
// `directory` are marked out of date first, so that a run cut off before they
// are built anew leaves them damaged, never wrong; inside a RunMark's run the
// next start builds them anew.
void packTable(const std::string& directory, std::string_view table);

// Builds every index file the catalogue gives the table open in the current
// work area, in `directory` (a drive path ending with a backslash).
void buildIndexes(const std::string& directory, std::string_view table);

// The case table of a set, its line tables, and how the report names a case.
struct CaseSet {
  std::string_view cases;
  std::string_view orderLines;
  std::string_view insuranceLines;
  std::string_view label;
};
inline constexpr CaseSet kCaseSet = {"best", "auftr", "vv", "Auftrag"};
inline constexpr CaseSet kPreNeedSet = {"vbest", "vauftr", "vvv", "Vorvertrag"};

// Deletes the placeholder cases ("#" in name and contact person) of the set
// and packs its case table; the report names the lines each one leaves.
void removePlaceholders(Upkeep& upkeep, const CaseSet& set);

// How every text-mode action ends: tables closed, working values and
// pending entry fields gone.
void endAction();

// The warning before a check run that nobody may work meanwhile.
void showCheckWarning();

// Asks the one-letter answer antw after the prompt at (row, column).
std::string askAnswer(int row, int column, std::string_view prompt);

}  // namespace tables
