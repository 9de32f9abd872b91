#pragma once

#include <string_view>

namespace shell {

// The start-up's take-over of the settings table from its server copy, for
// the start mode cLn ("L", "O", "N" or "T"): the workstation keeps its own
// fields, drive T: is connected where the mode asks for it, a newer program
// file and the named extra files are fetched. In network work a missing
// server copy ends the program with a message; a copy that fails puts the
// local table back and the run goes on with it.
void syncSettings(std::string_view cLn);

// Menu 7's program update: on "j", the settings taken over from the head
// office's copy as at the start, then a newer program fetched beside the
// running one; without the head-office share, the network directory's
// program is fetched as it is.
void programUpdateOnRequest();

}  // namespace shell
