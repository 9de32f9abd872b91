#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "rt/core/value.h"
#include "rt/db/workarea.h"

namespace shell {

// The workstation's own fields of the settings table, held while the table
// is replaced by the server's.
struct OwnFields {
  std::string netver;
  std::string qzver;
  rt::Value system;
  rt::Value pubauf;
  std::array<rt::Value, 7> printer;
  rt::Value dmeu;
};

// The local settings table, open exclusively in the current work area.
rt::db::WorkArea& openSettings();
// Held from the open table, and set as the settings values they are.
OwnFields hold(const rt::db::WorkArea& settings);
// Written back, with the data directory given.
void writeOwn(rt::db::WorkArea& settings, const OwnFields& own, const std::string& datver);
// The staged copy of the settings table (station_files.h) written by `fill`,
// open exclusively in a free work area meanwhile. False when it is held.
[[nodiscard]] bool fillStagedSettings(const std::function<void(rt::db::WorkArea&)>& fill);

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
