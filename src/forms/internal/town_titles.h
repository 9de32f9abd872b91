#pragma once

#include <string>

namespace forms {

// The firm's town, whole (from the settings, without its postcode), and the
// titles of the forms of the local offices, named by it, as the forms menu
// and the forms' frames show them.
std::string officesTown();
std::string deathNoticeTitle();
std::string burialNoticeTitle();
std::string cremationTitle();
std::string hospitalDeathTitle();
std::string homeDeathTitle();

}  // namespace forms
