#pragma once

namespace print {

// Registers the routines of printing that menus, screens and stored
// expressions call by name: the print switch and Sage, the list-report frame,
// the printer-command and colour screens, the form printers, the formatters,
// the name joiner and the placeholder routines.
void registerPrint();

}  // namespace print
