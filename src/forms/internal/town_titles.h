#pragma once

#include <string>

namespace forms {

// The titles of the forms of the local offices, named by the firm's town
// (from the settings, without its postcode), as the forms menu and the
// forms' frames show them.
std::string deathNoticeTitle();
std::string burialNoticeTitle();
std::string cremationTitle();
std::string hospitalDeathTitle();
std::string homeDeathTitle();

}  // namespace forms
