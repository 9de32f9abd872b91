#pragma once

#include <string>

namespace invoiceprint {

// The switches a print puts in front of a text, through Z1214.
std::string bold12();
std::string bold14();
std::string normal();

}  // namespace invoiceprint
