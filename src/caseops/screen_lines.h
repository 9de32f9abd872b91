#pragma once

#include <string>
#include <string_view>

namespace rt::db {
class WorkArea;
}

namespace caseops {

// A box line of the text screens: the left corner, `width` single lines, the right corner.
std::string ruled(std::string_view left, int width, std::string_view right);

// The hint box "F10-Taste = zurück zur Übersicht" at column 15, rows top to top + 2.
void hintBox(int top);

// The head of a text screen: the screen cleared, the standard frame, the
// screen number and title in row 2, the date and time in row 3.
void screenHead(std::string_view number, std::string_view title);

// An address of the register as the letter searches list it: its key, then
// its two name lines, the second a blank after the first however full that is.
std::string addressListLine(const rt::db::WorkArea& address);

}  // namespace caseops
