#pragma once

#include <string>
#include <vector>

#include "rt/db/store_testing.h"

namespace tables::testing {

// Tables of the data directory C:\QIRA\ that a store writes ("auftr",
// "TTFL\\FAUFTR"), each read by the index files the catalogue gives it.
std::vector<rt::db::testing::Watched> watched(const std::vector<std::string>& names);

}  // namespace tables::testing
