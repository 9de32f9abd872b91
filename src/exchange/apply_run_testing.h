#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/exchange_testing.h"

namespace exchange::testing {

// A station with its tables in C:\QIRA\ and a set received from the head
// office staged in C:\QIRA\QZ\, the station's own triples behind it.
class ApplyRunTest : public ExchangeTest {
 public:
  static constexpr std::string_view kStation = "C:\\QIRA\\";
  static constexpr std::string_view kStaging = "C:\\QIRA\\QZ\\";
  using Tables = std::map<std::string, std::vector<std::string>>;

  // The seven transfer files in a folder, their tables empty.
  void emptySet(std::string_view folder);
  // The station's records, and a staged set with something of every kind
  // that the apply run tells apart; `incompleteTail` adds a record that
  // begins a triple and ends the insurance-line tracking table.
  void arrangeStaging(bool incompleteTail = true);
  // The station's tables the run writes, by name.
  Tables stationTables();

 private:
  void triple(std::string_view table, const tables::Record& before, const tables::Record& after, bool deleted = false);
};

}  // namespace exchange::testing
