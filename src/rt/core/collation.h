#pragma once

#include <string>
#include <string_view>

namespace rt {

// The German order of CP850 text. The weights never change: index files on
// disk are sorted by them.
unsigned char collationWeight(unsigned char byte);

// Negative, zero or positive; a text that is a prefix of the other sorts first.
int collate(std::string_view left, std::string_view right);

// German upper and lower case: a-z, ä ö ü; ß stays as it is.
std::string upper(std::string_view text);
std::string lower(std::string_view text);
unsigned char upperChar(unsigned char byte);
unsigned char lowerChar(unsigned char byte);
bool isLetter(unsigned char byte);

}  // namespace rt
