#include "rt/printer/stream_job.h"

#include <string>
#include <utility>

namespace rt::printer {

namespace {

// A list sends its lines in pieces of a few bytes: they go on in blocks.
constexpr std::size_t kBlockBytes = 64 * 1024;

class StreamJob : public PortJob {
 public:
  explicit StreamJob(rt::os::OutputStream stream) : stream_(std::move(stream)) {}

  void write(std::string_view bytes) override {
    waiting_.append(bytes);
    if (waiting_.size() >= kBlockBytes) send();
  }

  void finish() override {
    send();
    stream_.close();
  }

  void abandon() noexcept override {
    waiting_.clear();
    stream_.abandon();
  }

 private:
  void send() {
    std::string block = std::exchange(waiting_, {});
    stream_.write(block);
  }

  rt::os::OutputStream stream_;
  std::string waiting_;
};

}  // namespace

std::unique_ptr<PortJob> streamJob(rt::os::OutputStream stream) {
  return std::make_unique<StreamJob>(std::move(stream));
}

}  // namespace rt::printer
