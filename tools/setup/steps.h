#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "installation.h"
#include "shell/firm.h"

namespace setup {

// The data directory of an installation as the builder makes it.
inline constexpr std::string_view kDataDirectory = "C:\\QIRA\\";

// The firm's data where the program reads them: the settings fields of the
// forms and the header, the letterhead's name where the statement reads one
// (when none is named there), the partner's account in the alternative payment
// text, the firm file of the letters' places and feet, the branch lines of
// the head-office file (its other lines stay).
void writeFirm(const shell::Firm& firm);

// The help texts and letter templates that are missing from the data
// directory; a file already there is the firm's and stays.
void installShippedFiles(const Progress& progress);

// The elements of the official forms into each form table that holds none.
void fillFormTables(const Progress& progress);

// The start picture with the firm's name, when there is none.
void makeStartPicture(const Progress& progress);

// The firm's letterhead picture in the data directory, when there is none.
inline constexpr std::string_view kLetterhead = "BRIEFKOP.BMP";
void makeLetterhead(const Progress& progress);

// A File error for a file of the installation that could not be written.
[[noreturn]] void cannotWrite(std::string_view file);

}  // namespace setup
