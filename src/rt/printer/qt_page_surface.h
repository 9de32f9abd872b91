#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "rt/printer/page_surface.h"

namespace rt::printer {

// The page surfaces drawn by Qt; they need the application object.

// The system's default printer (a blank name) or the named one; nothing when
// the system has no such printer.
std::unique_ptr<PageSurface> openSystemPrinter(std::string_view printerName, Orientation orientation);

enum class Sheet { A4, Letter };

// A PDF file of pages that reach to the paper's edges, written whole when the
// document ends and not at all when it is dropped.
std::unique_ptr<PageSurface> openPdfFile(const std::filesystem::path& file, Orientation orientation,
                                         Sheet sheet = Sheet::A4);

}  // namespace rt::printer
