#pragma once

#include <string>
#include <string_view>

namespace shell {

// The start dialog: the firm's picture VEK.BMP of the data directory over
// nearly the whole desktop and the buttons for local and network work. It
// ends only with a choice: "l" or "n" by the buttons or those keys, or the
// capitals "L", "N" (the case form opens at once), "O" and "T".
std::string DisplayLogo(std::string_view cLn);

}  // namespace shell
