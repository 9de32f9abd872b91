#include "print/print_state.h"

#include <QApplication>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "print/internal/struck_texts.h"
#include "print/page_placement.h"
#include "print/print_values.h"
#include "print/value_names.h"
#include "rt/console/alert.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/expr/transform.h"
#include "rt/gui/console_window.h"
#include "rt/gui/message_box.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"
#include "tables/tables.h"

namespace print {

using namespace rt::literals;

namespace {

// The line printer always prints on the first parallel port, whatever port the settings name.
constexpr std::string_view kFirstPort = "LPT1";

struct Job {
  bool open = false;
  bool positionedToPrinter = false;
  bool streamToPrinter = false;
  std::string target{kFirstPort};
  rt::printer::LinePrinter line;
  std::optional<rt::printer::PagePrinter> page;
  // A page change is carried out when something goes on the new page, so
  // that a closing NeueSeite leaves no blank sheet.
  bool pageChangePending = false;
  // The letterhead comes with the first page, and a letter without text has none.
  bool letterheadPending = false;
  // The rows of the page that carries it end above its foot.
  bool letterheadOnPage = false;
  StruckTexts onPage;
};

Job& job() {
  static Job instance;
  return instance;
}

constexpr std::string_view kPrinterAlertColour = "W+/R,BG+/N,,,W/R";

bool lineReadyOrAbandoned() {
  while (!rt::printer::LinePrinter::ready(kFirstPort)) {
    int answer = rt::console::alert(rt::console::console(), "Drucker ist nicht bereit", {"Wiederholen", "Abbrechen"},
                                    kPrinterAlertColour);
    if (answer == 2) {
      setValue(var::funk, "!");
      return false;
    }
  }
  return true;
}

// The orientation a letter caller declared, portrait otherwise.
int letterOrientation() { return static_cast<int>(numberValue(var::nOrientierung, 1)); }

// The picture of the letterhead choice; empty when there is none to draw.
std::string letterheadToDraw() {
  const std::string file = letterheadFile(letterhead());
  return file.empty() || !rt::os::fileExists(file) ? std::string() : file;
}

// Set for the next job's letterhead alone.
bool letterheadFootLeftOut = false;

// Whether a letterhead was drawn.
bool drawLetterhead(rt::printer::PagePrinter& page) {
  const std::string file = letterheadToDraw();
  // A letter without its letterhead is better than no letter.
  if (file.empty()) return false;
  rt::printer::PaperSize paper = page.paperSize();
  const double width = paper.width, height = paper.height;
  page.drawPicture(rt::os::hostPath(file), {0, 0, width, height},
                   {0, letterheadFootLeftOut ? height - kLetterheadFootTop : 0, width, height});
  return true;
}

bool switchOn(int mode, bool letter) {
  Job& state = job();
  if (pagePrinterSelected()) {
    if (mode == 1) {
      state.streamToPrinter = true;
    } else if (state.page) {
      // Switched on again for the next copy: it goes on a page of its own in the same job.
      NeueSeite();
    } else {
      state.page.emplace(PrinterPS({}, letter ? letterOrientation() : 1));
      state.pageChangePending = false;
      state.onPage.clear();
      state.letterheadPending = letter;
      state.letterheadOnPage = false;
      state.page->startDocument();
      setPrintingOnPage(true);
    }
  } else {
    if (!letter && !lineReadyOrAbandoned()) return false;
    if (state.line.isOpen()) state.line.setPosition(0, 0);
    if (mode == 1) {
      state.streamToPrinter = true;
    } else {
      state.positionedToPrinter = true;
      setPrintTarget(kFirstPort);
    }
  }
  state.open = true;
  setPageEmpty(true);
  return true;
}

}  // namespace

void dropPrintJob() {
  Job& state = job();
  state.page.reset();
  state.line.abandon();
  state.open = state.positionedToPrinter = state.streamToPrinter = false;
  state.pageChangePending = state.letterheadPending = state.letterheadOnPage = false;
  state.target = kFirstPort;
  state.line.setEncoding(rt::printer::Encoding::Cp850);
  setPrintingOnPage(false);
  setLetterhead("n");
  letterheadFootLeftOut = false;
  setPageEmpty(true);
}

namespace {

// The dialog that holds the input, where the question belongs; none while
// the console has it, a console window of a dialog's text-mode routine too.
QWidget* dialogHoldingInput() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return nullptr;
  QWidget* modal = QApplication::activeModalWidget();
  return qobject_cast<rt::gui::ConsoleWindow*>(modal) == nullptr ? modal : nullptr;
}

// The alert parts its lines at semicolons.
std::string alertLines(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ';');
  return text;
}

// What failed (a printer, a port, a file) after the reason; a path on a line
// of its own, so that it is seen whole, its file name too.
bool askToPrintAgain(const rt::Error& error) {
  const std::string& file = error.file();
  const bool path = file.find_first_of("/\\") != std::string::npos;
  const std::string why = "Nicht gedruckt: " + error.description() +
                          (file.empty() ? ""
                           : path       ? "\n"
                                        : " ") +
                          (file.empty() ? "" : "(" + file + ")");
  if (QWidget* dialog = dialogHoldingInput())
    return rt::gui::messageBox(dialog, why + ".\nNochmal drucken?", "Drucker", rt::gui::Buttons::YesNo,
                               rt::gui::Icon::Warning, std::nullopt, rt::gui::Coming::OnItsOwn) == rt::gui::Answer::Yes;
  return rt::console::alert(rt::console::console(), alertLines(why) + ";Nochmal drucken?", {"Ja", "Nein"},
                            kPrinterAlertColour) == 1;
}

}  // namespace

void tellPrintOutcome(std::string_view notice) {
  if (notice.empty()) return;
  const std::string text(notice);
  if (QWidget* dialog = dialogHoldingInput()) {
    static_cast<void>(rt::gui::messageBox(dialog, text, "Drucker", rt::gui::Buttons::Ok, rt::gui::Icon::Information));
    return;
  }
  rt::console::alert(rt::console::console(), alertLines(text), {"OK"}, kPrinterAlertColour);
}

namespace {

// Prints under way, one inside the other.
int printsRunning = 0;

// A print inside another was given up: so is the outer one.
struct PrintGivenUp {};

}  // namespace

bool printRetrying(const std::function<void()>& print) {
  const bool outermost = printsRunning == 0;
  for (;;) {
    struct Running {
      Running() { ++printsRunning; }
      ~Running() { --printsRunning; }
    };
    try {
      const Running running;
      print();
      return true;
    } catch (const PrintGivenUp&) {
      if (!outermost) throw;
      return false;
    } catch (const rt::Error& error) {
      dropPrintJob();
      // A notice has been told where it arose (data the print needs that
      // cannot be read, a wait the clerk gave up): the print is not made.
      if (error.severity() <= 1) {
        if (!outermost) throw PrintGivenUp{};
        return false;
      }
      if (error.kind() != rt::Error::Kind::Printer) throw;
      if (askToPrintAgain(error)) continue;
      if (!outermost) throw PrintGivenUp{};
      return false;
    } catch (...) {
      dropPrintJob();
      throw;
    }
  }
}

void askingWhatToPrint(std::string_view question) {
  if (printsRunning > 0)
    throw rt::Error(rt::Error::Kind::Internal, "Drucken",
                    "\"" + std::string(question) + "\" wird in einem Druckversuch gefragt");
}

std::string valueText(const rt::Value& value) { return rt::expr::transform(value, ""); }

void Sage(int row, int column, const rt::Value& value) { Sage(row, column, value, 0); }

bool sageOnPage() { return job().page && printingOnPage() && pagePrinterSelected(); }

void Sage(int row, int column, const rt::Value& value, int columns) {
  Job& state = job();
  std::string text = valueText(value);
  if (sageOnPage()) {
    rt::printer::PagePrinter& page = *openPage();
    const std::string_view font = sageFont();
    if (state.onPage.strike(row, column, text, font)) {
      placeText(page, text, row, column, font, columns);
    } else {
      setValue(var::nZei, row);
      setValue(var::nSpa, column);
    }
    // Asked before it is set: a list places many texts on every page.
    if (pageEmpty()) setPageEmpty(false);
    setValue(var::cText, std::move(text));
  } else {
    if (columns > 0 && text.size() > static_cast<std::size_t>(columns)) text.resize(columns);
    if (state.positionedToPrinter) {
      linePrinter().print(row, column, text);
      setPageEmpty(false);
    } else {
      rt::console::console().write(row, column, text);
    }
  }
}

void SageBefore(int row, int column, int next, const rt::Value& value) {
  Sage(row, column, value, std::max(next - column - 1, 1));
}

void leaveOutLetterheadFoot() { letterheadFootLeftOut = true; }

bool Drucker_an(int mode) { return switchOn(mode, false); }

bool Drucker_anW(int mode) {
  switchOn(mode, true);
  return true;
}

bool Drucker_aus() {
  Job& state = job();
  std::optional<rt::printer::PagePrinter> page = std::move(state.page);
  state.page.reset();
  if (!page && !pageEmpty()) NeueSeite();
  state.open = state.positionedToPrinter = state.streamToPrinter = false;
  setPrintingOnPage(false);
  setLetterhead("n");
  letterheadFootLeftOut = false;
  setPageEmpty(true);
  state.target = kFirstPort;
  state.line.setEncoding(rt::printer::Encoding::Cp850);
  state.line.close();
  if (page) tellPrintOutcome(page->endDocument());
  return true;
}

bool NeueSeite() {
  Job& state = job();
  if (!pageEmpty()) {
    if (state.page) {
      state.pageChangePending = true;
    } else if (state.open && firstPortSelected()) {
      linePrinter().formFeed();
    }
  }
  setPageEmpty(true);
  return true;
}

bool rowFitsOnPage(int row) {
  Job& state = job();
  if (sageOnPage()) {
    const bool letterhead = state.letterheadOnPage || (state.letterheadPending && !letterheadToDraw().empty());
    return rowOnPage(*state.page, row, sageFont(), letterhead ? kLetterheadFootTop : 0);
  }
  // The line printer's rows count from 0; the screen has no pages.
  return !state.positionedToPrinter || row < kLineFormRows;
}

bool sheetsFedByHand() {
  const Job& state = job();
  return !sageOnPage() && state.positionedToPrinter && rt::printer::LinePrinter::handFed(state.target);
}

std::string letterheadFile(std::string_view choice) {
  if (choice.starts_with("n")) return {};
  std::string name = rt::trim(choice);
  if (name.find('.') == std::string::npos) name += ".BMP";
  return tables::dataDirectory() + name;
}

PrintFile::PrintFile(std::string_view file) : faultsInFlight_(std::uncaught_exceptions()) {
  Job& state = job();
  state.positionedToPrinter = true;
  setPrintTarget(file);
  linePrinter().setPosition(0, 0);
}

PrintFile::~PrintFile() noexcept(false) {
  Job& state = job();
  state.positionedToPrinter = false;
  state.target = kFirstPort;
  if (std::uncaught_exceptions() == faultsInFlight_) {
    state.line.close();
    return;
  }
  try {
    state.line.close();
  } catch (const rt::Error&) {
  }
}

bool printing() { return job().open; }

rt::printer::PagePrinter* openPage() {
  Job& state = job();
  if (!state.page) return nullptr;
  if (state.pageChangePending) {
    state.pageChangePending = false;
    state.page->newPage();
    state.onPage.clear();
    state.letterheadOnPage = false;
  }
  if (state.letterheadPending) {
    state.letterheadPending = false;
    state.letterheadOnPage = drawLetterhead(*state.page);
  }
  return &*state.page;
}

rt::printer::LinePrinter& linePrinter() {
  Job& state = job();
  if (!state.line.isOpen()) state.line.open(state.target);
  return state.line;
}

void setPrintTarget(std::string_view target) {
  Job& state = job();
  std::string next = target.empty() ? std::string(kFirstPort) : std::string(target);
  if (state.line.isOpen() && next != state.line.target()) state.line.close();
  state.target = next;
}

void resetPrinterPosition() { job().line.setPosition(0, 0); }

void streamOut(std::string_view text) {
  if (job().streamToPrinter)
    linePrinter().write(text);
  else
    rt::console::console().write(text);
}

void setPrintEncoding(rt::printer::Encoding encoding) { job().line.setEncoding(encoding); }

void setPrintMargin(int columns) { job().line.setMargin(columns); }

}  // namespace print
