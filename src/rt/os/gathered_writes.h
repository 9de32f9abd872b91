#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "rt/os/file.h"

namespace rt::os {

// Bytes for places of a file in rising order, gathered so that neighbours go
// to the file in one write of up to `most` bytes.
class GatheredWrites {
 public:
  GatheredWrites(File& file, std::size_t most) : file_(file), most_(most) {}

  // Room for `size` bytes at `offset`, past every place asked for before;
  // the caller fills it before asking again.
  char* at(std::uint64_t offset, std::size_t size);
  // What is gathered goes to the file.
  void finish();

 private:
  File& file_;
  std::size_t most_;
  std::string run_;
  std::uint64_t start_ = 0;
};

}  // namespace rt::os
