#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "rt/printer/printers.h"

namespace rt::printer {

// The code page of the text a line printer sends; control strings always go
// out as they are.
enum class Encoding { Cp850, Windows1252 };

// The character printer: a stream of bytes to the port "LPT1" or to a file
// named in its place, with the print position counters. Moving down sends
// CR LF, moving right sends blanks, moving left on the same row sends CR and
// blanks again; a row above the current one sends a form feed first.
class LinePrinter {
 public:
  LinePrinter() = default;
  // A job still open is handed over.
  ~LinePrinter();
  LinePrinter(const LinePrinter&) = delete;
  LinePrinter& operator=(const LinePrinter&) = delete;

  // A port ("LPT1", "PRN") or a file in its place (a drive path), created
  // empty; what was open before is handed over first. A Printer error when
  // it cannot be opened.
  void open(std::string_view target);
  // Hands a job over to the printer or closes the file; a Printer error
  // reports a job that did not reach it.
  void close();
  // Drops a job without handing it over, so that nothing of it is printed. Never fails.
  void abandon() noexcept;
  bool isOpen() const { return job_ != nullptr; }
  const std::string& target() const { return target_; }
  // Whether the target can be opened and written now.
  static bool ready(std::string_view target);
  // Whether the target takes its paper sheet by sheet from a hand; a file never does.
  static bool handFed(std::string_view target);

  int row() const { return row_; }
  int column() const { return column_; }
  // Sets the counters without output.
  void setPosition(int row, int column);
  // Blanks in front of every line; columns count from the margin.
  int margin() const { return margin_; }
  void setMargin(int columns);
  Encoding encoding() const { return encoding_; }
  void setEncoding(Encoding encoding) { encoding_ = encoding; }
  // Whether anything but control strings went out since the last form feed.
  bool pageUsed() const { return pageUsed_; }

  // Positioned output; negative rows and columns count as 0.
  void moveTo(int row, int column);
  void print(int row, int column, std::string_view text);
  // Stream output at the current position.
  void write(std::string_view text);
  void newLine();
  void formFeed();
  // Bytes for the printer itself (ESC sequences): the counters stay.
  void sendControl(std::string_view bytes);

 private:
  void send(std::string_view bytes);
  void startLine();

  std::unique_ptr<PortJob> job_;
  std::string target_;
  int row_ = 0;
  int column_ = 0;
  int margin_ = 0;
  bool lineStarted_ = false;
  bool pageUsed_ = false;
  Encoding encoding_ = Encoding::Cp850;
};

}  // namespace rt::printer
