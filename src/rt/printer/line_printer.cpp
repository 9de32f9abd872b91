/*
 * Turns positioned and streamed text into the bytes of a print job and keeps the row and column in
 * step with them. Text, blanks, line ends and form feeds all go through send, which needs the job
 * that open made and turns its faults into printer errors. A line's margin goes out late, when the
 * line first gets text or a move. The job stays in job_ until close, abandon or a failed send
 * takes it out.
 */
#include "rt/printer/line_printer.h"

#include <algorithm>
#include <utility>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/os/paths.h"
#include "rt/os/stream.h"
#include "rt/printer/stream_job.h"

namespace rt::printer {

using namespace rt::literals;

namespace {

// Faults of the port or the file reach the print as printer faults.
[[noreturn]] void failAsPrinter(const Error& error, const std::string& target) {
  throw Error(Error::Kind::Printer, error.operation(), error.description(), target).withOsCode(error.osCode());
}

}  // namespace

LinePrinter::~LinePrinter() {
  try {
    close();
  } catch (const Error&) {
    // Nobody is left to hear of it.
  }
}

void LinePrinter::open(std::string_view target) {
  close();
  auto port = portName(target);
  target_ = port ? *port : std::string(target);
  try {
    job_ = port ? printers().openPort(*port) : streamJob(rt::os::OutputStream::createFile(rt::os::hostPath(target)));
  } catch (const Error& error) {
    failAsPrinter(error, target_);
  }
  row_ = column_ = 0;
  lineStarted_ = pageUsed_ = false;
}

void LinePrinter::close() {
  if (!job_) return;
  // Taken out first, so that job_ is empty even when finish throws and a second close has nothing
  // to do.
  std::unique_ptr<PortJob> job = std::move(job_);
  try {
    job->finish();
  } catch (const Error& error) {
    failAsPrinter(error, target_);
  }
}

void LinePrinter::abandon() noexcept {
  if (std::unique_ptr<PortJob> job = std::move(job_)) job->abandon();
}

bool LinePrinter::ready(std::string_view target) {
  if (auto port = portName(target)) return printers().portReady(*port);
  return rt::os::canWrite(rt::os::hostPath(target));
}

bool LinePrinter::handFed(std::string_view target) {
  const auto port = portName(target);
  return port && printers().handFed(*port);
}

void LinePrinter::setPosition(int row, int column) {
  row_ = row;
  column_ = column;
  // Past column 0 the margin counts as already sent; at column 0 the next text still gets it.
  lineStarted_ = column > 0;
}

void LinePrinter::setMargin(int columns) { margin_ = std::max(columns, 0); }

void LinePrinter::moveTo(int row, int column) {
  row = std::max(row, 0);
  column = std::max(column, 0);
  if (row < row_) formFeed();
  while (row_ < row) newLine();
  // From column 6 to column 2 this sends CR, the margin again and two blanks.
  if (column < column_) {
    send("\r");
    lineStarted_ = false;
    column_ = 0;
  }
  if (!lineStarted_) startLine();
  send(std::string(column - column_, ' '));
  column_ = column;
}

void LinePrinter::print(int row, int column, std::string_view text) {
  moveTo(row, column);
  write(text);
}

void LinePrinter::write(std::string_view text) {
  if (text.empty()) return;
  if (!lineStarted_) startLine();
  send(encoding_ == Encoding::Windows1252 ? cp850ToWindows(text) : std::string(text));
  column_ += static_cast<int>(text.size());
}

void LinePrinter::newLine() {
  send("\r\n");
  ++row_;
  column_ = 0;
  lineStarted_ = false;
}

void LinePrinter::formFeed() {
  send("\f");
  row_ = column_ = 0;
  lineStarted_ = pageUsed_ = false;
}

void LinePrinter::sendControl(std::string_view bytes) {
  // send marks the page as used, so the mark from before is put back.
  bool used = pageUsed_;
  send(bytes);
  pageUsed_ = used;
}

void LinePrinter::startLine() {
  lineStarted_ = true;
  send(std::string(margin_, ' '));
}

void LinePrinter::send(std::string_view bytes) {
  // Returns before the job is asked for: a move to the place already reached needs no open job and
  // leaves pageUsed_ alone.
  if (bytes.empty()) return;
  if (!job_) throw Error(Error::Kind::Printer, "Drucken", std::string("kein Drucker geöffnet"_cp850), target_);
  try {
    job_->write(bytes);
  } catch (const Error& error) {
    // The first failed write ends the job; later sends find none and throw.
    std::unique_ptr<PortJob> job = std::move(job_);
    job->abandon();
    failAsPrinter(error, target_);
  }
  pageUsed_ = true;
}

}  // namespace rt::printer
