#pragma once

// The operating-system layer: drive-letter paths, files with byte-range locks,
// file services, output streams to devices and programs, command lines,
// computer and user names.
#include "rt/os/commands.h"
#include "rt/os/drives.h"
#include "rt/os/error_text.h"
#include "rt/os/file.h"
#include "rt/os/file_ops.h"
#include "rt/os/folder_watch.h"
#include "rt/os/gathered_writes.h"
#include "rt/os/host.h"
#include "rt/os/listing.h"
#include "rt/os/memory.h"
#include "rt/os/path_text.h"
#include "rt/os/paths.h"
#include "rt/os/process.h"
#include "rt/os/scratch.h"
#include "rt/os/stream.h"
#include "rt/os/whole_file.h"
#include "rt/os/wildcard.h"
