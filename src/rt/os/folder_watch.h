#pragma once

#include <sys/types.h>

#include <filesystem>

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
  // call on is told by the next one.
  [[nodiscard]] bool changed(const std::filesystem::path& folder);

 private:
  // Whether the watch stands and the name still names the folder watched.
  bool watching(const std::filesystem::path& folder) const;
  void start(const std::filesystem::path& folder);
  void stop();

  std::filesystem::path folder_;
  pid_t owner_ = 0;
  bool shared_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  int events_ = -1;
  int watch_ = -1;
};

}  // namespace rt::os
