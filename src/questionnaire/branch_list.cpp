#include "questionnaire/branch_list.h"

namespace questionnaire {

namespace {

constexpr std::size_t kBranches = 7;

}  // namespace

std::vector<std::string> branchList() {
  std::vector<std::string> list;
  for (std::size_t k = 0; k < kBranches; ++k) list.push_back(std::to_string(k + 1));
  list.push_back("sonst.");
  return list;
}

}  // namespace questionnaire
