/*
 * Fills the branch codes up to seven, or cuts them there, so that "sonst." is the eighth answer
 * however many branches are set up.
 */
#include "questionnaire/branch_list.h"

#include "shell/head_office.h"

namespace questionnaire {

namespace {

constexpr std::size_t kBranches = 7;

}  // namespace

std::vector<std::string> branchList() {
  const std::vector<shell::Branch> branches = shell::headOffice().branches;
  std::vector<std::string> list;
  for (std::size_t k = 0; k < kBranches; ++k)
    list.push_back(k < branches.size() ? branches[k].code : std::to_string(k + 1));
  list.push_back("sonst.");
  return list;
}

}  // namespace questionnaire
