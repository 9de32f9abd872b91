#pragma once

#include <memory>

#include "rt/os/stream.h"
#include "rt/printer/printers.h"

namespace rt::printer {

// A job whose bytes go to a file, a device or a spool command.
std::unique_ptr<PortJob> streamJob(rt::os::OutputStream stream);

}  // namespace rt::printer
