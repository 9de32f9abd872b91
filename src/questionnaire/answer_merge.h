#pragma once

#include <string>

#include "questionnaire/questionnaire.h"

class QWidget;

namespace questionnaire {

// The answers the page writes over the record as another station may have
// left it since the page read it (`read`, now `stored`): an answer kept as
// read takes the stored one; one changed on the page stands, unless the
// other station changed it too and the user, asked over `owner` about
// `record` with both answers as the page shows them, says no.
Answers mergeAnswers(const Answers& read, const Answers& stored, const Answers& mine, QWidget* owner,
                     std::string record);

}  // namespace questionnaire
