#pragma once

#include <string>

#include "rt/os/stream.h"

namespace rt::printer {

// The watch of a spool command's waits, as SpoolWait says.
rt::os::ProgramWatch spoolWatch(std::string port, std::string program);

}  // namespace rt::printer
