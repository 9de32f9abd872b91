#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rt::os::testing {

// A fresh installation root in a temporary folder for one test: a folder for
// each drive letter given, C:\QIRA\ as the default directory. At the end the
// previous root and default directory are back and the folder is gone.
class TemporaryRoot {
 public:
  explicit TemporaryRoot(std::string_view driveLetters = "C");
  ~TemporaryRoot();
  TemporaryRoot(const TemporaryRoot&) = delete;
  TemporaryRoot& operator=(const TemporaryRoot&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the root ("C/QIRA/BEST.DBF"), making its folders.
  std::filesystem::path write(const std::filesystem::path& relative, std::string_view bytes) const;
  // A file's bytes below the root; "" when it is not there.
  std::string read(const std::filesystem::path& relative) const;
  // The names in a folder below the root, sorted.
  std::vector<std::string> names(const std::filesystem::path& relative) const;
  // Reads drives.conf again after a test wrote it.
  void reload() const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previousRoot_;
  std::string previousDefault_;
};

// Makes a file one that nobody may change, rename or remove, or takes that
// away again; false where the system refuses it (it takes an administrator).
bool setUnchangeable(const std::filesystem::path& file, bool on);

}  // namespace rt::os::testing
