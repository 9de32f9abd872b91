#pragma once

// Text-mode invoicing: a case's own-service invoice, its supplementary
// invoice and its statement of costs entered on the console in a table of
// up to 27 lines, stored back as its order lines with their stock, yearly
// quantity and turnover bookings, and printed; the paid marks of its
// bought-in lines.

namespace invoicing {

// The invoice editor: prog "4" edits the supplementary invoice (section
// "2"), any other code the invoice (section " ").
void PRRECH();
// The statement editor (section "3").
void PRRECH2();
// Marks bought-in lines of one case paid.
void PROFF();

// Makes the editors and the paid marks callable by their system names.
void registerRoutines();

}  // namespace invoicing
