/*
 * Reads and writes files whole and as raw bytes, turning the drive path into a host path first and
 * reporting a failed read or write by the return value.
 */
#include "rt/os/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "rt/os/paths.h"

namespace rt::os {

std::optional<std::string> readWholeFile(std::string_view path) {
  std::ifstream in(hostPath(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool writeWholeFile(std::string_view path, std::string_view bytes) {
  std::ofstream out(hostPath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so an error that shows only then still reaches fail(); a failed
  // open has set it already.
  out.close();
  return !out.fail();
}

bool writeNewFile(std::string_view path, std::string_view bytes) {
  const std::filesystem::path host = hostPath(path);
  // O_EXCL makes the check and the creation one step, so only one of two processes can succeed.
  int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  bool complete = rest.empty() && ::close(fd) == 0;
  // A file written in part must not stay, or its name would count as taken.
  if (!complete) std::filesystem::remove(host);
  return complete;
}

}  // namespace rt::os
