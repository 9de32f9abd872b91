#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/run_state.h"
#include "rt/core/clock.h"
#include "rt/db/workarea.h"
#include "rt/gui/gui_testing.h"
#include "tables/tables_testing.h"

namespace exchange::testing {

// A test clock standing at 15.03.2024 that tells each reading to `read` and
// stops the program for good at its `stop`th (0: never): every stamp and
// every commit reads it, so the readings are the points between a run's
// writes, where a second process is killed.
class StoppingClock : public rt::FakeClock {
 public:
  StoppingClock(int stop, std::function<void(int reading)> read);
  rt::Date today() const override;
  double seconds() const override;

 private:
  void reading() const;
  int stop_;
  std::function<void(int reading)> read_;
  mutable int readings_ = 0;
};

// A TTFLAG text: blank but for the positions given.
std::string flag(std::initializer_list<std::pair<int, char>> positions);

// A new installation on workstation 14 of user "anna" on computer "PC-ANNA",
// with the application for the boxes of the tracking.
class ExchangeTest : public tables::testing::InstallationTest {
 public:
  ExchangeTest();
  ~ExchangeTest() override;

  // The case set or the pre-need set (tables 1, 2, 3 and 5) shared with its
  // indexes, as the case form has it.
  void openCases();
  void openPreNeed();
  // Appends a record to the table in `area`, unlocked; its number.
  rt::db::RecNo add(int area, const tables::Record& fields);
  // Writes fields of the current record of `area`, as a save does.
  void change(int area, const tables::Record& fields);
  // A save of an existing record: its image, then the change and the recording as one store.
  bool save(int area, rt::db::RecNo record, const tables::Record& fields, std::string_view mode = "B");
  // A new record saved: its before image is blank.
  bool saveNew(int area, const tables::Record& fields, std::string_view mode = "B");

  // Makes a table of the data directory new and empty.
  void empty(std::string_view table);
  // A field of every record, deleted ones too, untrimmed texts.
  std::vector<std::string> raw(std::string_view table, std::string_view field);
  // Deleted ones too; 0 for a table that does not exist.
  int records(std::string_view table);

  // Records appended straight into a table of a directory, indexes kept.
  void put(std::string_view directory, std::string_view table, const std::vector<tables::Record>& rows,
           bool deleted = false);
  // The visible records of a table of a directory, a text each: the fields
  // named (all without names), trimmed, "|" between them; base tables in
  // their key order, tracking tables in record order.
  std::vector<std::string> rows(std::string_view directory, std::string_view table,
                                const std::vector<std::string>& fields = {});

  // The next boxes answered with Enter once read, as each comes on its own
  // (a failure, a notice), their texts (UTF-8) kept in shown_; any other
  // window fails the test. Armed for none at the start.
  void answerBoxes(int count);
  std::unique_ptr<rt::gui::testing::DialogScript> script_;
  std::vector<std::string> shown_;
};

// A laptop, system number 10, with its own tables in C:\QIRA\, started in
// network work on the office's data directory M:\QIRA\: the two sides of the
// laptop run, both new installations.
class LaptopTest : public ExchangeTest {
 public:
  static constexpr std::string_view kLaptop = "C:\\QIRA\\";
  static constexpr std::string_view kOffice = "M:\\QIRA\\";

  LaptopTest();

  // Work as the laptop (its own directory the data directory, system number
  // 10) or as a workstation of the office (14) until the next call, with the
  // case set or the pre-need set open.
  void onLaptop(bool preNeed = false);
  void inOffice(bool preNeed = false);
  // TTPRO5CS as menu 7 starts it on the laptop.
  void runLaptop();

  // The tables the run reads and writes, on both sides, by "C:best" and "M:best".
  std::map<std::string, std::vector<std::string>> snapshot();

  // A laptop's day of work: one of everything the run carries, a case, a
  // contract and an address made on the laptop among them, beside the
  // office's own work.
  void arrangeDay();
  // The day's key dialogue: the step that asks, the laptop's key as the
  // lists write it, and what the user types for it.
  struct Prompt {
    int step;
    Renumbering list;
    std::string_view key;
    std::string_view keys;
  };
  static const std::vector<Prompt>& dayPrompts();
  // Types the answers to the prompts still to come up to step `steps`: those
  // of keys that ttlauf, left by a run broken off, does not hold.
  void typeRemainingAnswers(int steps = 5);
};

}  // namespace exchange::testing
