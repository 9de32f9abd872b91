#include "print/screen_frame.h"

#include <string>

#include "print/print_state.h"
#include "print/print_values.h"
#include "print/value_names.h"
#include "rt/console/screen.h"
#include "rt/console/text_console.h"

namespace print {

void BILD() {
  Sage(1, 50, " Verezovavizezirizuvad ");
  Sage(1, 76, textValue(var::xdmeu, "") + "/" + textValue(var::cLon, ""));
  rt::console::Console& console = rt::console::console();
  console.box(0, 0, 4, 79, rt::console::kDoubleFrame);
  console.box(4, 0, 24, 79, rt::console::kDoubleFrame);
  console.box(2, 50, 2, 72, rt::console::kDoubleFrame);
}

}  // namespace print
