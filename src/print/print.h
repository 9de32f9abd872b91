#pragma once

// Print output and form layout: the print state and the output primitive Sage,
// page placement, list-report output, the printer-command table, the form
// tables with the graphical and text-mode form printers, the field correction,
// the form manager, the printer fonts dialog, the colour screen, placeholders
// and number formatters; the VAT an invoice contains.
#include "print/colour_screen.h"
#include "print/cut_text.h"
#include "print/envelope_position.h"
#include "print/field_correction.h"
#include "print/form_elements.h"
#include "print/form_manager.h"
#include "print/form_printers.h"
#include "print/form_table_upkeep.h"
#include "print/formatters.h"
#include "print/graphical_form_printer.h"
#include "print/line_groups.h"
#include "print/list_line.h"
#include "print/list_report.h"
#include "print/page_placement.h"
#include "print/placeholders.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/printer_commands.h"
#include "print/printer_fonts_dialog.h"
#include "print/registration.h"
#include "print/rows_on_sheet.h"
#include "print/screen_frame.h"
#include "print/spool_waits.h"
#include "print/value_names.h"
#include "print/vat_shares.h"
