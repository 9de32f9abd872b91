#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "rt/db/workarea.h"

// The waits of the opener and its record helpers on other stations.
namespace tables {

// A table's file by its name, as the clerk is told of it: "ART.DBF".
std::string shownFileName(const std::filesystem::path& file);

// "an der Station PC2 (1.8.1 Verwalten Lagerzugang)", or "an einer anderen
// Station" when no station is named.
std::string heldAt(const std::string& station, const std::string& doing);

// A numbered case or contract by its number ("Auftrag 4711"); none for any
// other record.
std::optional<std::string> caseNamed(const rt::db::WorkArea& area);

// What refuses an open of the table, as a sentence: the stations that have it
// open, when it is wanted `alone`, else the one that has it open alone.
std::string openHeld(const std::filesystem::path& table, bool alone);
// What refuses an append to the table open in the area.
std::string appendHeld(const rt::db::WorkArea& area);

// A wait for another station given up inside a storeWhole: the store tells it
// with its own name, and the wait says nothing itself. `file` is the file's
// shown name, `where` heldAt's text. False outside a store.
[[nodiscard]] bool toldWithStore(const std::string& file, const std::string& where);

// Whether a storeWhole runs in this process: what a wait given up leaves unstored.
bool storing();

// After a wait that did not end: "Datensatz ist schon gesperrt", what is
// held, "Weitermachen?". Yes returns, to wait again; every other answer ends
// the program (rt::ProgramEnd), a store running taken back on the way.
void askOnHeld(const std::string& held);

}  // namespace tables
