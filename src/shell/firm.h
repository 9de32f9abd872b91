#pragma once

#include <array>
#include <string_view>

namespace shell {

// The firm's address lines (CP850), installation values of this build: the
// menu screens' header and the letters show them.
std::string_view firmStreet();
// The postcode and the town, "37412 Quellbrunn".
std::string_view firmTown();

// The foot of a letter from one of the firm's offices: the address line
// (postcode, town, street) and the telephone line.
struct OfficeFooter {
  std::string_view address;
  std::string_view telephone;
};
// The branch offices that handle cases, the head office last.
const std::array<OfficeFooter, 4>& officeFooters();

}  // namespace shell
