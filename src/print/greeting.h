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

}  // namespace print
