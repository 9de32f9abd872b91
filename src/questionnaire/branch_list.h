#pragma once

#include <string>
#include <vector>

namespace questionnaire {

// The answers of the first branch row: the installation's seven branch codes
// in their order (the digits 1 to 7 where it names fewer), then "sonst.".
std::vector<std::string> branchList();

}  // namespace questionnaire
