#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rt/printer/page_geometry.h"
#include "rt/printer/printers.h"

namespace rt::printer {

// Printers for tests: every byte sent to a line printer port and every text,
// picture and page break of the page printers is kept, so that a test asserts
// on what a print put where. Put one in place with a PrintersScope.
//
// Its fonts are the families drawn with their metric twins (Courier New, Times
// New Roman, Arial; others are substituted by the twin of Arial) with plain measures: every character
// is 0.6 em wide, the ascent 0.8 em, the descent 0.2 em and the cell 1.2 em
// high, where an em is the point size in 0.1 mm (12 points: 42.33).
class RecordingPrinter : public Printers {
 public:
  struct Job {
    std::string port;
    std::string bytes;
    enum class State { Open, Finished, Abandoned } state = State::Open;
  };

  struct Text {
    PagePoint at;
    std::string font;  // the name as set, the default font's for a blank one
    std::string text;
    double points = 0;     // the size drawn, the name's or smaller
    double pitch = 0;      // the columns it was set into; 0 for none
    double narrowing = 1;  // the font's, below 1 where it was set narrower
  };

  struct Picture {
    std::filesystem::path file;
    PageRect rect;
    PageRect shown;
  };

  struct Page {
    std::vector<Text> texts;
    std::vector<Picture> pictures;
  };

  struct Document {
    std::string printer;  // blank for the default printer
    Orientation orientation = Orientation::Portrait;
    enum class State { NotStarted, Open, Ended, Abandoned } state = State::NotStarted;
    std::vector<Page> pages;
  };

  RecordingPrinter();

  // Test switches: a port that reports not ready (and cannot be opened), a
  // port whose writes fail, page printers that fail at every step.
  void setPortReady(bool ready);
  void setPortFails(bool fails);
  void setPageFails(bool fails);
  // Ports are hand-fed unless a test says they are spooled.
  void setHandFed(bool handFed);
  // The portrait paper; landscape turns it. A4 with 5 mm margins by default.
  void setPaper(PaperSize portrait);

  const std::vector<Job>& jobs() const;
  // Every byte of every port job, in order.
  std::string lineBytes() const;
  const std::vector<Document>& documents() const;
  // The texts of every page of every document, in order.
  std::vector<Text> texts() const;

  bool portReady(std::string_view port) override;
  std::unique_ptr<PortJob> openPort(std::string_view port) override;
  bool handFed(std::string_view port) override;
  std::unique_ptr<PageSurface> openPage(std::string_view printerName, Orientation orientation) override;

  struct Log;

 private:
  std::shared_ptr<Log> log_;
};

}  // namespace rt::printer
