/*
 * Draws the shared parts of the text screens by placing code page 850 strings at fixed rows and
 * columns.
 */
#include "caseops/screen_lines.h"

#include "print/print_state.h"
#include "print/screen_frame.h"
#include "print/screen_questions.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"

namespace caseops {

using namespace rt::literals;

// The width counts the lines between the corners: 39 gives a box line of 41 columns.
std::string ruled(std::string_view left, int width, std::string_view right) {
  std::string line(left);
  for (int i = 0; i < width; ++i) line += "─"_cp850;
  return line + std::string(right);
}

// The middle text is padded to 39 characters between its bars, so a changed wording must keep that
// length.
void hintBox(int top) {
  print::Sage(top, 15, ruled("┌"_cp850, 39, "┐"_cp850));
  print::Sage(top + 1, 15, std::string("│   F10-Taste = zurück zur Übersicht    │"_cp850));
  print::Sage(top + 2, 15, ruled("└"_cp850, 39, "┘"_cp850));
}

// Clearing comes first, or it would wipe the frame and title.
void screenHead(std::string_view number, std::string_view title) {
  rt::console::console().clear();
  print::BILD();
  print::Sage(2, 2, std::string(number));
  print::Sage(2, 9, std::string(title));
  print::showDateAndTime();
}

std::string addressListLine(const rt::db::WorkArea& address) {
  return address.get("verskz").text() + "  " + address.get("name1").text() + " " + address.get("name2").text();
}

}  // namespace caseops
