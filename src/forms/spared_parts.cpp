#include "forms/internal/spared_parts.h"

#include <array>
#include <vector>

#include "forms/internal/house_number.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/value.h"

namespace forms {

namespace {

using namespace rt::literals;

// A shortened word keeps at least this many letters before its point.
constexpr std::size_t kLeastLetters = 3;

bool isLetter(char c) {
  return rt::upperChar(static_cast<unsigned char>(c)) != rt::lowerChar(static_cast<unsigned char>(c));
}

// "Hauptstraße 12" as "Hauptstr. 12", "Straße des 17. Juni" as "Str. des 17. Juni", from the end.
std::string shortStreetTypes(std::string text, std::size_t columns) {
  static const std::array<std::pair<std::string, std::string>, 4> kTypes = {{{std::string("straße"_cp850), "str."},
                                                                             {std::string("Straße"_cp850), "Str."},
                                                                             {"strasse", "str."},
                                                                             {"Strasse", "Str."}}};
  for (std::size_t end = text.size(); text.size() > columns && end > 0;) {
    std::size_t found = std::string::npos;
    const std::pair<std::string, std::string>* type = nullptr;
    for (const auto& candidate : kTypes) {
      const std::size_t at = text.rfind(candidate.first, end - 1);
      const std::size_t after = at + candidate.first.size();
      if (at != std::string::npos && (found == std::string::npos || at > found) &&
          (after == text.size() || !isLetter(text[after]))) {
        found = at;
        type = &candidate;
      }
    }
    if (type == nullptr) break;
    text.replace(found, type->first.size(), type->second);
    end = found;
  }
  return text;
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> found;
  for (std::size_t at = text.find_first_not_of(' '); at != std::string_view::npos;
       at = text.find_first_not_of(' ', at)) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    found.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return found;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
  return text;
}

// A name as its parts: the first names, of which all but the first may go,
// and the surname, before them with a comma or after them.
struct Name {
  std::vector<std::string> given;
  std::string surname;
  bool surnameFirst = false;

  std::string text() const {
    if (surname.empty()) return joined(given);
    if (surnameFirst) return given.empty() ? surname : surname + ", " + joined(given);
    return given.empty() ? surname : joined(given) + " " + surname;
  }
};

Name nameOf(std::string_view text, Spare spare) {
  Name name;
  if (const std::size_t comma = text.find(','); spare == Spare::Names && comma != std::string_view::npos) {
    name.surname = rt::trim(text.substr(0, comma));
    name.given = words(text.substr(comma + 1));
    name.surnameFirst = true;
    return name;
  }
  name.given = words(text);
  if (spare == Spare::Names && !name.given.empty()) {
    name.surname = name.given.back();
    name.given.pop_back();
  }
  return name;
}

std::string sparedName(std::string_view text, std::size_t columns, Spare spare) {
  Name name = nameOf(text, spare);
  const auto fits = [&] { return name.text().size() <= columns; };
  for (std::size_t n = name.given.size(); n > 1 && !fits(); --n)
    if (name.given[n - 1].size() > 2) name.given[n - 1] = name.given[n - 1].substr(0, 1) + ".";
  while (name.given.size() > 1 && !fits()) name.given.pop_back();
  const std::size_t over = name.text().size() - std::min(name.text().size(), columns);
  if (over > 0 && name.surname.size() >= over + kLeastLetters + 1) {
    std::string kept = name.surname.substr(0, name.surname.size() - over - 1);
    while (!kept.empty() && (kept.back() == '-' || kept.back() == ' ')) kept.pop_back();
    if (kept.size() >= kLeastLetters) name.surname = kept + ".";
  }
  return name.text();
}

}  // namespace

std::string spared(std::string_view value, std::size_t columns, Spare spare) {
  std::string text = rt::trimRight(value);
  if (text.size() <= columns || spare == Spare::Nothing) return text;
  switch (spare) {
    case Spare::Street: return keepingHouseNumber(shortStreetTypes(text, columns), columns);
    case Spare::Names:
    case Spare::FirstNames: return sparedName(text, columns, spare);
    case Spare::End:
    case Spare::Nothing: break;
  }
  return shortStreetTypes(text, columns).substr(0, columns);
}

}  // namespace forms
