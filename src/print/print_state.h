#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "rt/core/value.h"
#include "rt/printer/line_printer.h"
#include "rt/printer/page_printer.h"

namespace print {

// The one print job of the program. Between jobs everything goes to the console.

// Puts a value at a row and column: on the console, on the line printer while
// positioned output goes there, or on the page of an open page printer job.
void Sage(int row, int column, const rt::Value& value);
// The same with the text, trailing blanks and all, in at most `columns`
// columns: on the page set narrower where it is longer, elsewhere cut there.
void Sage(int row, int column, const rt::Value& value, int columns);
// The text set into its column, which ends where the next one begins at
// column `next`: it ends a blank before that, whatever its length.
void SageBefore(int row, int column, int next, const rt::Value& value);
// Whether Sage places its texts on the page of a page printer job.
bool sageOnPage();

// Switches the printer on. Mode 2 sends positioned output (Sage) to the
// printer, mode 1 stream output (streamOut). A line printer that is not ready
// asks "Drucker ist nicht bereit"; "Abbrechen" sets funk to "!" and answers
// false: the caller prints nothing then.
bool Drucker_an(int mode);
// The same for letters: the orientation nOrientierung, the letterhead
// cBriefKopf on the first page, no readiness question.
bool Drucker_anW(int mode);
bool Drucker_aus();
// The next job's letterhead without its foot (below kLetterheadFootTop),
// where the firm names its own account: for a sheet that asks to pay another.
void leaveOutLetterheadFoot();
// A new page, never after an empty one.
bool NeueSeite();

// Whether Sage can still place the text row `row` on the page of the open
// page printer job, above the foot of the letterhead the page carries, or of
// the line printer's form; always true on the console.
bool rowFitsOnPage(int row);
// Whether Sage prints on a line printer whose sheets are put in by hand, so
// that a print of several waits for each; a page printer, a spool queue or a
// file takes a print whole.
bool sheetsFedByHand();

// The drive path of the picture a letterhead choice names, as Drucker_anW
// draws it: the data directory's file of that name, ".BMP" added when it has
// no extension; empty for a choice beginning with "n" (none).
std::string letterheadFile(std::string_view choice);

// Positioned output into a text file for as long as it lives, whatever the
// port: Sage writes each value at its row and column there, as the line
// printer would, and nothing goes to a printer. The file is written anew.
class PrintFile {
 public:
  explicit PrintFile(std::string_view file);
  // Closing the file can fail; a fault on the way out of another gives way to it.
  ~PrintFile() noexcept(false);
  PrintFile(const PrintFile&) = delete;
  PrintFile& operator=(const PrintFile&) = delete;

 private:
  int faultsInFlight_;
};

// A print the user asked for, and the one place a failing printer is met.
// `print` runs as one attempt, and asks nothing that the user chose for it
// (output, selection, copies): that is asked before, so that "Ja" prints
// again what he asked for. When the printer fails, the open job is dropped
// with nothing half-printed, the user is told "Nicht gedruckt: ..." and asked
// "Nochmal drucken?": "Ja" runs the whole attempt again, so a caller keeps its
// window and what was typed into it. False when it did not print.
// A notice (an Error of severity 1, told where it arose) drops the job and
// gives the print up as not printed. Any other fault drops the job and
// travels on. Of prints one inside the other the innermost asks and runs
// again; given up, it ends the outer ones too.
[[nodiscard]] bool printRetrying(const std::function<void()>& print);

// Said by a question of what a print is to print (its output, selection,
// copies, options or text) before it asks. Asked inside an attempt of
// printRetrying it would come again at "Ja", between the failure and the
// print: that is a fault of the program, raised there as an Internal error.
void askingWhatToPrint(std::string_view question);

// Tells the user what became of an ended page print (where it went when no
// printer took it, a queue that holds it), as endDocument gives it; nothing
// for an empty text.
void tellPrintOutcome(std::string_view notice);

// The open job dropped: the print state is off as after Drucker_aus, and
// nothing of the job reaches the printer.
void dropPrintJob();

// Whether a job of Drucker_an or Drucker_anW is open.
bool printing();
// The page of the open page printer job, a page change of NeueSeite carried
// out, for drawing on it; nullptr when there is none.
rt::printer::PagePrinter* openPage();
// The line printer on the current print target, opened at its first use, so
// that a job that prints nothing sends nothing.
rt::printer::LinePrinter& linePrinter();
// Where the line printer's bytes go from now on: "LPT1" or a file; empty for
// the default. What went to the previous target is handed over first.
void setPrintTarget(std::string_view target);
// The line printer's position counters back to row 0, column 0; nothing is
// sent and no job is opened.
void resetPrinterPosition();
// Stream output: at the line printer's position while mode 1 is on, else at
// the console's cursor.
void streamOut(std::string_view text);
// The code page of the line printer's texts until the printer is switched off.
void setPrintEncoding(rt::printer::Encoding encoding);
// Blanks in front of every printed line.
void setPrintMargin(int columns);

// The text Sage and the form printers show for a value: texts as they are,
// numbers in Str's form, dates "dd.mm.yyyy".
std::string valueText(const rt::Value& value);

}  // namespace print
