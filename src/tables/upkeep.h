#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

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
// or a drive path such as "C:\QIRA\"), with the screen lines that tell how
// far it is and which table it went without.
class Upkeep {
 public:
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

 private:
  void note(const std::string& line);

  std::string directory_;
  std::string table_;
  int noteRow_;
};

// Builds every index file the catalogue gives the table open in the current
// work area, in `directory` (a drive path ending with a backslash).
void buildIndexes(const std::string& directory, std::string_view table);

// Deletes the placeholder cases ("#" in name and contact person) of the open table.
void deletePlaceholders();

// How every text-mode action ends: tables closed, working values and
// pending entry fields gone.
void endAction();

// The warning before a check run that nobody may work meanwhile.
void showCheckWarning();

// The end of a check run the user started: its wait line becomes `done`, and
// the notes of the tables it went without stay in sight until a key.
void sayDone(std::string_view done);

// Asks the one-letter answer antw after the prompt at (row, column).
std::string askAnswer(int row, int column, std::string_view prompt);

}  // namespace tables
