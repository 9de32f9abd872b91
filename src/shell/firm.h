#pragma once

#include <string_view>

namespace shell {

// The firm's address lines (CP850), installation values of this build: the
// menu screens' header and the letters show them.
std::string_view firmStreet();
// The postcode and the town, "37412 Quellbrunn".
std::string_view firmTown();

}  // namespace shell
