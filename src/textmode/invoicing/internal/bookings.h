#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/money_pair.h"

namespace invoicing {

// What storing an own-stock line books on its article, or loading it takes back.
enum class Booking { Sale, TakeBack };

// Books a line of article `article` with its stored amount pair on the
// articles of work area 6: stock, yearly quantity and turnover. An invoice
// (its case's laying-out mark given) books the linked blanket, dress and
// stockings with it: none for "OA", the blanket for "GE", all three else;
// never their turnover. An article that is not there is passed over.
void book(Booking booking, std::string_view article, shell::MoneyPair amount,
          const std::optional<std::string>& layingOut);

}  // namespace invoicing
