#pragma once

// The printers: the line printer (a byte stream with control strings to a
// port or a file) and the page printer (texts and pictures at 0.1 mm
// positions on a system printer or in a PDF file), and a recording printer
// for tests.
#include "rt/printer/font.h"
#include "rt/printer/line_printer.h"
#include "rt/printer/page_geometry.h"
#include "rt/printer/page_printer.h"
#include "rt/printer/page_surface.h"
#include "rt/printer/pdf_surface.h"
#include "rt/printer/printer_config.h"
#include "rt/printer/printers.h"
#include "rt/printer/recording_printer.h"
#include "rt/printer/spool_wait.h"
#include "rt/printer/stream_job.h"
#include "rt/printer/system_printers.h"
