#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "shell/firm.h"

namespace setup {

using Progress = std::function<void(std::string_view)>;

// Makes a new installation under `root` (the folder that holds the drive
// folders), or completes an existing one: what is there stays as it is. The
// folders first, then every table of the catalogue empty with its layout, the
// records a new installation holds and the index files, then what ships with
// every installation (completeInstallation). A new installation holds `firm`,
// the sample firm when none is given; an existing one takes `firm` only when
// it is given. `progress` hears the name of each table and file made. A File
// error names the folder or file that could not be made, with the reason in
// German.
void buildInstallation(const std::filesystem::path& root, const Progress& progress = {},
                       const std::optional<shell::Firm>& firm = {});

// Whether `root` holds no installation yet (no settings table).
bool isNewInstallation(const std::filesystem::path& root);

// On the installation in force: writes the firm's data where the program reads
// them when `firm` is given; adds the help texts, letter templates, filled form
// tables, start picture and letterhead that are missing, from the installation's firm.
void completeInstallation(const std::optional<shell::Firm>& firm, const Progress& progress = {});

}  // namespace setup
