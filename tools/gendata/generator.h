#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace gendata {

// How much of the full measuring set: 1.0 is 100,000 cases over the last ten
// years with 2,000,000 order lines (own services, fees laid out, bought-in
// services and outlays, from the article register) and 200,000 insurance
// lines with their amounts paid, 2,000 pre-need contracts with theirs, 500,000
// appointments and 500,000 cash-book entries with their daily balances; every
// amount in both currencies. One record in a hundred is marked deleted and one
// case in a thousand is a placeholder, so that a check run has work to do; a
// deleted or placeholder case has no lines left.
struct Size {
  double scale = 1.0;
};

// A new installation under `root` (see qira-setup) filled with a generated
// firm: its cases and books, its registers of addresses, articles, stock
// receipts and the invoice series, stored letters, follow-up pages, closing
// texts and dunning templates. `progress` hears a line now and then.
void generate(const std::filesystem::path& root, Size size, const std::function<void(std::string_view)>& progress = {});

}  // namespace gendata
