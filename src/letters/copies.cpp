/*
 * Asks for the number of copies, 2 unless changed, and runs the caller's function once for each,
 * stopping early when it returns false.
 */
#include "letters/internal/copies.h"

#include "print/print_state.h"
#include "rt/console/text_console.h"
#include "rt/core/memvars.h"

namespace letters {

void printCopies(const std::function<bool()>& copy) {
  rt::console::Console& console = rt::console::console();
  rt::Memvars::PrivateScope working(rt::memvars());
  working.declare("anz", 2);
  console.clear();
  print::Sage(5, 5, "Wie oft drucken ?");
  console.addField(5, 23, rt::console::bindNamedValue("anz"), "9");
  console.read();
  const double copies = rt::memvars().number("anz");
  // The number is asked for beforehand, so a repeated run starts again at the first copy without a
  // new question.
  static_cast<void>(print::printRetrying([&] {
    for (int zaehler = 1; zaehler <= copies; ++zaehler) {
      // Without a printer the rows would go onto the calling screen.
      if (!print::Drucker_an(2)) break;
      print::setPrintMargin(0);
      if (!copy()) break;
    }
    print::Drucker_aus();
  }));
}

}  // namespace letters
