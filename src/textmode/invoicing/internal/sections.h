#pragma once

#include <string>

#include "textmode/invoicing/internal/run.h"

namespace invoicing {

// PRRVOR and PRRVOR2: open the case set, ask for the case until one is
// confirmed and read its lines of the run's section into the table, each
// held locked; nothing is changed yet. False when the user left the prompt.
// A section that no table can hold, or a line another station holds, is
// said and the prompt comes again.
[[nodiscard]] bool prepare(EditorRun& run);

// PRSPEI and PRSPEI2: in one go the loaded lines' bookings taken back and
// the lines deleted, then the table appended as the section's lines,
// numbered from 1, each with its tracking triple and, when own stock, its
// bookings, whole or not at all. Stores once per run. False, with nothing
// stored, when another station stored the section meanwhile and the user
// keeps its lines, or when the store failed (said so).
[[nodiscard]] bool store(EditorRun& run);
// How a store of the run is named to the clerk: "Rechnung zu Auftrag 4711".
std::string storeName(const EditorRun& run);

// Before a store: lines of the section that another station stored since
// this one loaded it (it found the section empty and so held nothing). The
// user decides whether this station's lines replace them; on "j" they are
// held and taken back with the loaded ones. False when they stay.
[[nodiscard]] bool takeOverStoredMeanwhile(EditorRun& run);

}  // namespace invoicing
