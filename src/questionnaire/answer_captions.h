#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace questionnaire {

// The captions of a group's choices as the page shows them, answer 1 first;
// `group` as the answers name it ("nG2"). The second branch row has none.
std::vector<std::string> answerCaptions(std::string_view group);

}  // namespace questionnaire
