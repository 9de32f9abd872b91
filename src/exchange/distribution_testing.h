#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/exchange_testing.h"

namespace exchange::testing {

// The head office on M:\QIRA\, the network directory, with the pick-up
// directories of the three sites its head-office file names (TF, BA, HM) and T_SIC; the site at the head office's
// second place still holds a set it has not fetched.
class DistributionTest : public LaptopTest {
 public:
  using Strings = std::vector<std::string>;

  DistributionTest();

  static std::string pickUp(std::string_view site);
  // A triple of case `number` in each of the head office's five tracking
  // tables (an address "K" + number in tvers), with a memo text in tbest.
  void record(int number);
  // The same as another workstation records it: a table held is waited for.
  void recordWaiting(int number);
  // The keys of the triples of a transfer table in a folder, record order.
  Strings triples(const std::string& folder, std::string_view table);
  // The same for every tracking table, "tbest:1" and so on, deleted ones left out.
  Strings set(const std::string& folder);
  // The set of the numbers given, as set() writes it.
  static Strings setOf(const std::vector<int>& numbers);
  // The memo texts of tbest in a folder.
  Strings notes(const std::string& folder);
};

}  // namespace exchange::testing
