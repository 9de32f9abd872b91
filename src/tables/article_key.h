#pragma once

#include <string>
#include <string_view>

namespace tables {

// The key an article number typed anywhere is stored and sought by: a whole
// number ("1020", " 1020", "01020", "1020.") as its digits from the left in
// the six places of `art_lei`, "1020  ". Any other text ("h   ", "12ab")
// stays as typed.
std::string typedArticleKey(std::string_view typed);

// Why a typed text that begins as a number ("1020x", "10.20", "1 020") is no
// article number, in German; empty for a whole number and for a text that
// begins otherwise (a search word such as "h").
std::string articleNumberFault(std::string_view typed);

}  // namespace tables
