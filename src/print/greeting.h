#pragma once

#include <string>
#include <string_view>

namespace print {

// The greeting of every letter, made from its address: the salutation word
// ("Herr" or "Herrn", "Frau", "Eheleute") and the name, or a name line that
// begins with one ("Herrn Dr. Öttl"):
//   "Sehr geehrter Herr Öttl,"  "Sehr geehrte Frau Öttl,"
//   "Sehr geehrte Frau Öttl, sehr geehrter Herr Öttl,"
// and "Sehr geehrte Damen und Herren," where the address names no person.
// A title in the salutation goes with the name ("Sehr geehrter Herr Dr. Öttl,").
std::string greeting(std::string_view salutation, std::string_view name);

// The name line of an address: the first name, a blank and the name as
// given; the name alone where there is no first name (a firm), so that the
// line keeps the address's left edge.
std::string nameLine(std::string_view firstName, std::string_view name);

}  // namespace print
