#include "rt/os/whole_file.h"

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
  out.close();
  return !out.fail();
}

}  // namespace rt::os
