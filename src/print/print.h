#pragma once

// Print output and form layout: the print state and the output primitive Sage,
// page placement, list-report output, the printer-command table, the text-mode
// form printers, the colour screen, placeholders and number formatters.
#include "print/colour_screen.h"
#include "print/form_printers.h"
#include "print/formatters.h"
#include "print/list_report.h"
#include "print/page_placement.h"
#include "print/placeholders.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/printer_commands.h"
#include "print/registration.h"
#include "print/screen_frame.h"
