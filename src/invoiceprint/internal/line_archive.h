#pragma once

#include <string_view>

namespace invoiceprint {

// The printed-lines archive AUFTR_B: each print appends its lines of case
// `cAuf`, their zeile numbered from 1 in the order they are taken.
// The invoice takes section I, then II, then III, each in the order of
// section, kind and line number. On the order lines (work area 3) the case's
// lines are found by their index, which keeps its place; on an editor's
// scratch table an index file C:\QIRA\xtemp orders them, dropped afterwards,
// and the editor's line stays current.
void archiveInvoiceLines(int linesArea, std::string_view cAuf);
// The statement takes every line of the case, statement lines too, in the
// order of the order lines' index, which is left at its end, or on a scratch
// table of kind and line number.
void archiveStatementLines(int linesArea, std::string_view cAuf);

}  // namespace invoiceprint
