#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "rt/printer/page_surface.h"

namespace rt::printer {

// Called with the whole PDF file once it is written; answers what the user is
// to be told of the print (empty for nothing) or fails with an rt::Error.
using HandOn = std::function<std::string(const std::filesystem::path&)>;

// A page print drawn into a PDF file that is taken on when the document is
// whole: by a print queue, or by the user who is told where it lies.
std::unique_ptr<PageSurface> openHandedOnPdf(const std::filesystem::path& file, Orientation orientation, HandOn handOn);

}  // namespace rt::printer
