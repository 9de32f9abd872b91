#pragma once

#include <string>

namespace print {

// ESC "*p" y "Y" ESC "*p" x "X": the HP cursor at printer units, rounded.
std::string hpCursor(double y, double x);

// ESC and a stored control string, sent without moving the counters; nothing
// for an empty string.
void sendFont(std::string_view controlString);

}  // namespace print
