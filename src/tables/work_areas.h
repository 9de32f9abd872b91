#pragma once

namespace tables {

// Work areas that hold one table wherever the program uses them. The case
// table set opens its tables into the areas 1 to 7 in set order; routines of
// the case form and the printers find the current case in area 1.
inline constexpr int kCaseArea = 1;
inline constexpr int kInsuranceLineArea = 2;
inline constexpr int kOrderLineArea = 3;
inline constexpr int kAddressArea = 5;
inline constexpr int kArticleArea = 6;
// The invoice item series, stepped through by the invoice editors.
inline constexpr int kSeriesArea = 8;
// The stored letters or the follow-up pages, as their screens open them for the prints.
inline constexpr int kStoredTextArea = 8;
// The form-layout editor's form table, open while its window is.
inline constexpr int kFormEditorArea = 14;
// The series register's private copy of the series.
inline constexpr int kSeriesCopyArea = 18;
// The appointments, which the appointments register leaves open.
inline constexpr int kAppointmentArea = 9;
// An editor's private copy of the lines it edits: the order lines of an
// invoice editor, the insurance lines of the claims dialog (out of the form
// printer's way, which the claims dialog calls).
inline constexpr int kScratchLineArea = 13;
// The lines of a batch, which go to many cases: the supplier invoices', the
// insurance payments'.
inline constexpr int kBatchLineArea = 14;
// The insurance payment batch's search copy of recent insurance lines.
inline constexpr int kPaymentSearchArea = 12;
// The change tracking: a tracking error log, the tracking table being written
// and its change log. Each is opened only while it is written and closed again.
inline constexpr int kErrorLogArea = 10;
inline constexpr int kTrackingArea = 11;
inline constexpr int kChangeLogArea = 21;
// The form printer's printer-command table and form table.
inline constexpr int kFormPrinterArea = 12;
// The graphical form printer's form table and prompt table.
inline constexpr int kGraphicalFormArea = 20;
// The form manager's form table.
inline constexpr int kFormManagerArea = 21;
// The case form writes the last case shown into the local settings table here.
inline constexpr int kLastCaseArea = 20;
// The envelope print reads the printer-command table, then the local settings table.
inline constexpr int kEnvelopeCommandsArea = 20;
inline constexpr int kEnvelopeSettingsArea = 9;
// The printer fonts dialog: the printer-command table and the local settings table.
inline constexpr int kPrinterCommandsArea = 22;
inline constexpr int kLocalSettingsArea = 23;
// The case search opens a second copy of the case table here.
inline constexpr int kCaseSearchArea = 11;
// The case copy collects the copied insurance and order lines here.
inline constexpr int kCopiedInsuranceLineArea = 12;
inline constexpr int kCopiedOrderLineArea = 13;
// The archive inquiry opens the archived work lines here, beside the archived
// cases and their lines in the areas of the case set.
inline constexpr int kWorkLineArea = 4;
// The dunning dialog keeps the stored dunning letters open here; its print
// reads the printer-command table and adds the follow-up appointment.
inline constexpr int kDunningLetterArea = 19;
inline constexpr int kDunningCommandsArea = 20;
inline constexpr int kDunningAppointmentArea = 9;

// The invoice and statement prints read the printer-command table, and open
// each of their other tables (texts, archive, appointments, settings) for a
// moment in one area.
inline constexpr int kInvoicePrintCommandsArea = 20;
inline constexpr int kInvoicePrintArea = 9;

}  // namespace tables
