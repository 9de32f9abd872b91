#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace rt::os {

// Whether a folder's names may have changed since it was last asked: on a
// disk of this machine the system tells of every file made, renamed or
// removed there, by any process; on a network share, which hears nothing of
// other machines, and wherever the folder cannot be watched, always yes.
class FolderWatch {
 public:
  FolderWatch() = default;
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Yes the first time, for another folder than last time's, in a process
  // forked since, and after anything changed there; what changes from the
  // call on is told by the next one. The folder above is watched for the
  // folder's name, so that one made, removed, or renamed and made anew is
  // told without a look at the name at every call.
  // A name `own` takes for this process's own (a file it makes and removes
  // in the folder, told with whether it went) is no change.
  using Own = std::function<bool(std::string_view name, bool gone)>;
  [[nodiscard]] bool changed(const std::filesystem::path& folder, const Own& own = {});

 private:
  void start(const std::filesystem::path& folder);
  void stop();
  // Reads what the system told; false when the watch no longer stands.
  bool take(bool& changed, const Own& own);

  std::filesystem::path folder_;
  int owner_ = 0;
  bool shared_ = false;
  int events_ = -1;
  int watch_ = -1;
  int above_ = -1;
  // Whether the system signals its events, and how many signals the process
  // had when the watch last read them.
  bool signalled_ = false;
  std::uint64_t seen_ = 0;
};

}  // namespace rt::os
