#pragma once

#include <string>
#include <vector>

namespace rt::db {

// One field of a table layout: name, type letter (C, N, D, L, M), width and decimals.
struct FieldSpec {
  std::string name;
  char type = 'C';
  int width = 0;
  int decimals = 0;

  bool operator==(const FieldSpec&) const = default;
};

using Structure = std::vector<FieldSpec>;

}  // namespace rt::db
