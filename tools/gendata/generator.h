#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace gendata {

// How much of the full measuring set: 1.0 is 100,000 cases with 2,000,000
// order lines (own services and, one in four, bought-in ones, in both
// currencies), 200,000 insurance lines with their amounts paid, 2,000
// addresses and articles with 10,000 stock receipts, 500,000 appointments and
// 500,000 cash-book entries (at least 20 addresses and articles at any
// scale), with the texts the lists show filled in; one record in a hundred is
// marked deleted and one case in a thousand is a placeholder, so that a check
// run has work to do.
struct Size {
  double scale = 1.0;
};

// A new installation under `root` (see qira-setup) filled with generated
// records; `progress` hears a line now and then.
void generate(const std::filesystem::path& root, Size size, const std::function<void(std::string_view)>& progress = {});

}  // namespace gendata
