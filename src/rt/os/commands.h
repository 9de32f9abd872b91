#pragma once

#include <string_view>

namespace rt::os {

// Carries out a command line that the program gives the command interpreter
// with "/C" (which may be left out): COPY, MD, ERASE, NET USE and START are
// parsed and done here, with no shell in between, so that no text from a
// table or a setting can start anything else. Blanks separate the words; a
// word that begins with a double quote runs to the next one. Every other
// character, quotes, semicolons and ampersands included, is part of its word.
//
//   COPY source target         see copyFiles
//   MD folder
//   ERASE [/Q] pattern...      files held by another workstation stay
//   NET USE X: share [password] [/USER:name] [/PERSISTENT:x]
//   NET USE X: [share] /DELETE
//   START program [argument...]
//
// NET USE maps the letter to the share's directory from drives.conf (or to a
// host directory given as the share) for the rest of the run; START runs the
// program (a path, or a name looked up in PATH) as a process of its own, with
// drive-path arguments turned into host paths. Every command has ended when
// this returns; the result is its exit status (0 for success), which the
// program never relies on. An unknown command or a form these commands do not
// have is a Command error.
int runCommandLine(std::string_view commandLine);

}  // namespace rt::os
