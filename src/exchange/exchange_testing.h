#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/db/workarea.h"
#include "rt/gui/gui_testing.h"
#include "tables/tables_testing.h"

namespace exchange::testing {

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

  // Makes a table of the data directory new and empty.
  void empty(std::string_view table);
  // A field of every record, deleted ones too, untrimmed texts.
  std::vector<std::string> raw(std::string_view table, std::string_view field);
  // Deleted ones too; 0 for a table that does not exist.
  int records(std::string_view table);

  // The next boxes answered with Enter, their texts (UTF-8) kept in shown_;
  // any other window fails the test. Armed for none at the start.
  void answerBoxes(int count);
  std::unique_ptr<rt::gui::testing::DialogScript> script_;
  std::vector<std::string> shown_;
};

}  // namespace exchange::testing
