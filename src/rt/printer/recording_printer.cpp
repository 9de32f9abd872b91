/*
 * Keeps prints in memory instead of printing them. The printer, its port jobs and its page
 * surfaces share one log, so what they record can be read through the printer at once, and a
 * failure switch set later also strikes jobs and surfaces already open. Opening a job or a
 * document adds its entry to the log, and the object handed out finds that entry by index. A
 * surface must be begun before anything is drawn, since drawing goes to the document's last page.
 */
#include "rt/printer/recording_printer.h"

#include <array>

#include "rt/core/error.h"

namespace rt::printer {

// Held by shared pointer, so a job or surface may outlive the printer that opened it.
struct RecordingPrinter::Log {
  std::vector<Job> jobs;
  std::vector<Document> documents;
  bool portReady = true;
  bool portFails = false;
  bool pageFails = false;
  bool handFed = true;
  PaperSize paper{2100, 2970, 50, 50, 2050, 2920};
};

namespace {

using Log = RecordingPrinter::Log;

// An inch is 72 points or 254 units of 0.1 mm, so 10 points come to 35.28 units.
constexpr double kUnitsPerPoint = 254.0 / 72.0;
constexpr std::array<std::string_view, 3> kFaces = {"Liberation Mono", "Liberation Serif", "Liberation Sans"};
constexpr std::string_view kSubstitute = "Liberation Sans";

class RecordingJob : public PortJob {
 public:
  RecordingJob(std::shared_ptr<Log> log, std::size_t index) : log_(std::move(log)), index_(index) {}

  void write(std::string_view bytes) override {
    RecordingPrinter::Job& job = log_->jobs[index_];
    // Thrown before the bytes are added, so a failed write leaves the job's earlier bytes as they
    // were.
    if (log_->portFails) throw Error(Error::Kind::Printer, "Drucken", "Drucker antwortet nicht", job.port);
    job.bytes += bytes;
  }
  void finish() override { log_->jobs[index_].state = RecordingPrinter::Job::State::Finished; }
  void abandon() noexcept override { log_->jobs[index_].state = RecordingPrinter::Job::State::Abandoned; }

 private:
  std::shared_ptr<Log> log_;
  // An index, as a reference into the vector could dangle once another job is opened and the
  // vector grows.
  std::size_t index_;
};

class RecordingSurface : public PageSurface {
 public:
  RecordingSurface(std::shared_ptr<Log> log, std::size_t index) : log_(std::move(log)), index_(index) {}

  PaperSize paperSize() const override {
    const PaperSize& p = log_->paper;
    if (document().orientation == Orientation::Portrait) return p;
    // Width and height change places, as do x and y of both corners: the default paper becomes
    // 2970 by 2100, with corners 50, 50 and 2920, 2050.
    return {p.height, p.width, p.y0, p.x0, p.y1, p.x1};
  }

  std::string family(std::string_view face) const override {
    for (std::string_view known : kFaces)
      if (face == known) return std::string(face);
    return std::string(kSubstitute);
  }

  void begin() override {
    // Checked first, so a begin that fails leaves the document not started and without a page.
    step("Druckbeginn");
    document().state = Document::State::Open;
    document().pages.emplace_back();
  }

  void newPage() override {
    step("Seitenwechsel");
    document().pages.emplace_back();
  }

  void end() override {
    step("Druckende");
    document().state = Document::State::Ended;
  }

  // Skips the failure check, as it may not throw and must work while the page printers fail.
  void abandon() noexcept override { document().state = Document::State::Abandoned; }

  FontCell cell(const Font& font) const override {
    double em = font.points * kUnitsPerPoint;
    return {0.6 * em * font.narrowing, 1.2 * em, 0.8 * em, 0.2 * em};
  }

  // Text is squeezed into its columns but not stretched to them. Ten bytes at 12 points without
  // narrowing are 254 wide: a pitch of 20 gives 200, a pitch of 30 or 0 leaves 254.
  double width(const Font& font, std::string_view text, double pitch) const override {
    const double natural = static_cast<double>(text.size()) * cell(font).width;
    const double columns = static_cast<double>(text.size()) * pitch;
    return pitch > 0 && natural > columns ? columns : natural;
  }

  double drawText(const Font& font, PagePoint at, std::string_view text, double pitch) override {
    step("Text");
    document().pages.back().texts.push_back({at, font.name, std::string(text), font.points, pitch, font.narrowing});
    return width(font, text, pitch);
  }

  void drawPicture(const std::filesystem::path& file, PageRect rect, PageRect shown) override {
    step("Bild");
    document().pages.back().pictures.push_back({file, rect, shown});
  }

 private:
  using Document = RecordingPrinter::Document;

  Document& document() const { return log_->documents[index_]; }

  void step(const char* operation) const {
    if (log_->pageFails) throw Error(Error::Kind::Printer, operation, "Drucker antwortet nicht", document().printer);
  }

  std::shared_ptr<Log> log_;
  std::size_t index_;
};

}  // namespace

RecordingPrinter::RecordingPrinter() : log_(std::make_shared<Log>()) {}

void RecordingPrinter::setPortReady(bool ready) { log_->portReady = ready; }
void RecordingPrinter::setPortFails(bool fails) { log_->portFails = fails; }
void RecordingPrinter::setPageFails(bool fails) { log_->pageFails = fails; }
void RecordingPrinter::setHandFed(bool handFed) { log_->handFed = handFed; }
void RecordingPrinter::setPaper(PaperSize portrait) { log_->paper = portrait; }

const std::vector<RecordingPrinter::Job>& RecordingPrinter::jobs() const { return log_->jobs; }

std::string RecordingPrinter::lineBytes() const {
  std::string bytes;
  // Abandoned and still open jobs count too.
  for (const Job& job : log_->jobs) bytes += job.bytes;
  return bytes;
}

const std::vector<RecordingPrinter::Document>& RecordingPrinter::documents() const { return log_->documents; }

std::vector<RecordingPrinter::Text> RecordingPrinter::texts() const {
  std::vector<Text> all;
  for (const Document& document : log_->documents)
    for (const Page& page : document.pages) all.insert(all.end(), page.texts.begin(), page.texts.end());
  return all;
}

bool RecordingPrinter::portReady(std::string_view) { return log_->portReady; }

bool RecordingPrinter::handFed(std::string_view) { return log_->handFed; }

std::unique_ptr<PortJob> RecordingPrinter::openPort(std::string_view port) {
  if (!log_->portReady) throw Error(Error::Kind::Printer, "Drucker", "Drucker ist nicht bereit", std::string(port));
  log_->jobs.push_back({std::string(port), {}, Job::State::Open});
  return std::make_unique<RecordingJob>(log_, log_->jobs.size() - 1);
}

std::unique_ptr<PageSurface> RecordingPrinter::openPage(std::string_view printerName, Orientation orientation) {
  // The failure switch is not asked here, so a document is listed even when its begin then fails.
  log_->documents.push_back({std::string(printerName), orientation, Document::State::NotStarted, {}});
  return std::make_unique<RecordingSurface>(log_, log_->documents.size() - 1);
}

}  // namespace rt::printer
