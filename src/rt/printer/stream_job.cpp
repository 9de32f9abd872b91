#include "rt/printer/stream_job.h"

#include <utility>

namespace rt::printer {

namespace {

class StreamJob : public PortJob {
 public:
  explicit StreamJob(rt::os::OutputStream stream) : stream_(std::move(stream)) {}
  void write(std::string_view bytes) override { stream_.write(bytes); }
  void finish() override { stream_.close(); }
  void abandon() noexcept override { stream_.abandon(); }

 private:
  rt::os::OutputStream stream_;
};

}  // namespace

std::unique_ptr<PortJob> streamJob(rt::os::OutputStream stream) {
  return std::make_unique<StreamJob>(std::move(stream));
}

}  // namespace rt::printer
