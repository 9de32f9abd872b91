#pragma once

#include <string>

#include "print/printer_commands.h"

namespace invoiceprint {

// Takes the control codes of the printer kind from the printer-command table
// (the named values z12p, z14p and znorm that Z1214 reads) and its page
// geometry for Sage.
void takePrinterCodes(print::PrinterKind kind);

// The switches a print puts in front of a text, through Z1214.
std::string bold12();
std::string bold14();
std::string normal();

}  // namespace invoiceprint
