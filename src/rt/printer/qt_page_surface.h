#pragma once

#include <memory>
#include <string_view>

#include "rt/printer/page_surface.h"

namespace rt::printer {

// The system's default printer (a blank name) or the named one, drawn
// through Qt, so it needs the application object; nothing when the system
// has no such printer.
std::unique_ptr<PageSurface> openSystemPrinter(std::string_view printerName, Orientation orientation);

}  // namespace rt::printer
