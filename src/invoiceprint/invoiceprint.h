#pragma once

// Invoice, statement and cheque printing: the printer-code font switch of the
// prints and the amount of a cheque in digit words.
#include <string>
#include <string_view>

namespace invoiceprint {

// Z1214: what a print puts in front of a text to switch to bold 12-point,
// bold 14-point or normal print: ESC and one of the printer kind's codes
// (the named values z12p, z14p, znorm). On the page printer a code it knows
// becomes the font of what follows (aFonts) and an empty text; anything else
// passes unchanged. On the line printer the code passes and aFonts empties.
std::string Z1214(std::string_view cCode);

// BUCHST: the digits of an amount text in words between star fences,
// "250" giving "***zwei-fünf-null***" (CP850); other characters are passed
// over, so a text without digits gives "*****".
std::string BUCHST(std::string_view zahl);

// Makes the prints callable by their system names: Z1214, and BUCHST, which
// reads the named value zahl and leaves its words in code.
void registerRoutines();

}  // namespace invoiceprint
