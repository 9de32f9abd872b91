#pragma once

#include <filesystem>
#include <memory>

#include "rt/printer/page_surface.h"

namespace rt::printer {

enum class Sheet { A4, Letter };

// A PDF file of pages that reach to the paper's edges, written beside its
// place as the pages are done and put there when the document ends; nothing
// of it stays when it is dropped or cannot be written. Needs the
// application object for its fonts.
std::unique_ptr<PageSurface> openPdfFile(const std::filesystem::path& file, Orientation orientation,
                                         Sheet sheet = Sheet::A4);

}  // namespace rt::printer
