#pragma once

// The operating-system layer: drive-letter paths, files with byte-range locks,
// file services, output streams to devices and programs, command lines,
// computer and user names.
#include "rt/os/file.h"
#include "rt/os/paths.h"
#include "rt/os/stream.h"
