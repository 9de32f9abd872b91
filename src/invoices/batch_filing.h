#pragma once

#include <string>

class QWidget;

namespace invoices {

class ScratchTable;

// What is wrong with the lines of the batch that would be filed: one text
// per line that has an article number or a first text line but no case
// number, or the number of no case in work area 1 ("Auftrag 4171 nicht
// vorhanden (Zeile 7)", the row as the list shows it); empty when all are
// good. Work area 1 stays on its case.
std::string unfiledLines(const ScratchTable& batch);

// Files the lines of the batch as statement lines of their cases: each case's
// lines, in the batch's order, numbered after its stored statement lines.
// Lines without a case number or without both article and first text are
// left out. tauftr, held for this workstation meanwhile, receives for each
// case a triple of every stored statement line, then one of every new line.
// The lines, triples and the cases' totals are one whole store; taken back,
// the clerk is told and the batch's file keeps its lines.
void fileBatch(ScratchTable& batch, QWidget* owner);

}  // namespace invoices
