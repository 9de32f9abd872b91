#include "forms/internal/spared_parts.h"

#include <algorithm>
#include <array>
#include <optional>

#include "forms/internal/house_number.h"
#include "print/cut_text.h"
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

std::vector<std::string> words(std::string_view text, char between) {
  std::vector<std::string> found;
  for (std::size_t at = text.find_first_not_of(between); at != std::string_view::npos;
       at = text.find_first_not_of(between, at)) {
    const std::size_t end = std::min(text.find(between, at), text.size());
    found.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return found;
}

std::string joined(const std::vector<std::string>& parts, char between) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : std::string(1, between)) + part;
  return text;
}

// "Anna-Maria-Theresia" as "Anna-M.-T.".
std::string initialled(const std::string& firstName) {
  std::vector<std::string> parts = words(firstName, '-');
  for (std::size_t n = 1; n < parts.size(); ++n)
    if (parts[n].size() > 2) parts[n] = parts[n].substr(0, 1) + ".";
  return joined(parts, '-');
}

bool isLower(char c) { return rt::upperChar(static_cast<unsigned char>(c)) != static_cast<unsigned char>(c); }

// "Dr.", "Prof.", not an initial ("T.").
bool isTitle(std::string_view word) { return word.size() > 2 && word.ends_with('.'); }

// A name as its parts: the first names, of which all but the first may go,
// and the surname, before them with a comma or after them.
struct Name {
  std::vector<std::string> given;
  std::string surname;
  bool surnameFirst = false;

  std::string text() const {
    if (surname.empty()) return joined(given, ' ');
    if (surnameFirst) return given.empty() ? surname : surname + ", " + joined(given, ' ');
    return given.empty() ? surname : joined(given, ' ') + " " + surname;
  }
};

Name nameOf(std::string_view text, Spare spare) {
  Name name;
  if (spare == Spare::Surname) {
    name.surname = rt::trim(text);
    return name;
  }
  if (const std::size_t comma = text.find(','); spare == Spare::Names && comma != std::string_view::npos) {
    name.surname = rt::trim(text.substr(0, comma));
    name.given = words(text.substr(comma + 1), ' ');
    name.surnameFirst = true;
    return name;
  }
  name.given = words(text, ' ');
  if (spare != Spare::Names || name.given.empty()) return name;
  // The surname is the last word, with a title ("Dr.") or a particle ("von")
  // before it.
  auto first = std::prev(name.given.end());
  for (auto word = std::next(name.given.begin()); word != first; ++word)
    if (isTitle(*word) || isLower(word->front())) {
      first = word;
      break;
    }
  std::vector<std::string> surname(first, name.given.end());
  name.given.erase(first, name.given.end());
  name.surname = joined(surname, ' ');
  return name;
}

// The length of a surname's titles ("Dr. "), which a cut never counts as its letters.
std::size_t titlesLength(std::string_view surname) {
  std::size_t length = 0;
  for (const std::string& word : words(surname, ' ')) {
    if (!isTitle(word)) break;
    length += word.size() + 1;
  }
  return std::min(length, surname.size());
}

// Its titles and its first part ("Dr. Schulte" of "Dr. Schulte-Brinkmann").
std::size_t firstPartLength(std::string_view surname) {
  return std::min(surname.find_first_of("- ", titlesLength(surname)), surname.size());
}

// The surname's end, as far as the name needs, where it keeps `least` characters.
void cutSurname(Name& name, std::size_t columns, std::size_t least) {
  const std::size_t over = name.text().size() - std::min(name.text().size(), columns);
  if (over == 0 || name.surname.size() < over + least + 1) return;
  std::string kept = name.surname.substr(0, name.surname.size() - over - 1);
  while (!kept.empty() && (kept.back() == '-' || kept.back() == ' ')) kept.pop_back();
  if (kept.size() >= least) name.surname = kept + ".";
}

std::string sparedName(std::string_view text, std::size_t columns, Spare spare) {
  Name name = nameOf(text, spare);
  const auto fits = [&] { return name.text().size() <= columns; };
  for (std::size_t n = name.given.size(); n > 1 && !fits(); --n)
    if (name.given[n - 1].size() > 2) name.given[n - 1] = name.given[n - 1].substr(0, 1) + ".";
  while (name.given.size() > 1 && !fits()) name.given.pop_back();
  // The surname keeps its first part where a double first name's later
  // parts can go instead, and its least letters when even that is not enough.
  const std::size_t firstPart = firstPartLength(name.surname);
  const Name whole = name;
  cutSurname(name, columns, firstPart);
  if (!fits() && spare == Spare::Names && !whole.surname.empty() && !whole.given.empty()) {
    name = whole;
    name.given.front() = initialled(name.given.front());
    cutSurname(name, columns, firstPart);
  }
  if (!fits()) cutSurname(name, columns, titlesLength(name.surname) + kLeastLetters);
  return name.text();
}

std::string sparedPart(std::string_view value, std::size_t columns, Spare spare) {
  std::string text = rt::trimRight(value);
  if (text.size() <= columns) return text;
  switch (spare) {
    case Spare::Street: return keepingHouseNumber(shortStreetTypes(text, columns), columns);
    case Spare::Names:
    case Spare::FirstNames:
    case Spare::Surname: return sparedName(text, columns, spare);
    case Spare::Nothing: return text;
    case Spare::End: break;
  }
  return print::cutAtEnd(shortStreetTypes(text, columns), columns);
}

// One part of a value and the comma and blanks before it.
struct Piece {
  std::string before;
  std::string text;
  Spare spare;
};

std::vector<Piece> piecesOf(std::string_view text, const Parts& parts) {
  std::vector<std::size_t> commas;
  for (std::size_t at = text.rfind(','); at != std::string_view::npos && commas.size() + 1 < parts.size();
       at = at == 0 ? std::string_view::npos : text.rfind(',', at - 1))
    commas.insert(commas.begin(), at);
  std::vector<Piece> pieces;
  std::size_t start = 0;
  std::string before;
  for (std::size_t n = 0; n <= commas.size(); ++n) {
    const std::size_t end = n < commas.size() ? commas[n] : text.size();
    pieces.push_back(
        {before, std::string(text.substr(start, end - start)), parts[parts.size() - 1 - commas.size() + n]});
    if (n == commas.size()) break;
    start = text.find_first_not_of(' ', end + 1);
    if (start == std::string_view::npos) start = text.size();
    before = std::string(text.substr(end, start - end));
  }
  return pieces;
}

std::string joined(const std::vector<Piece>& pieces) {
  std::string text;
  for (const Piece& piece : pieces) text += piece.before + piece.text;
  return text;
}

}  // namespace

PartedText withoutEmptyParts(std::string_view text, const Parts& parts) {
  // Each piece between commas, with the comma and blanks before it.
  struct Cut {
    std::string_view before;
    std::string_view piece;
  };
  std::vector<Cut> cuts;
  for (std::size_t start = 0, comma = 0; comma != std::string_view::npos; start = comma + 1) {
    comma = text.find(',', start);
    const std::string_view piece = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
    const std::size_t body = std::min(piece.find_first_not_of(' '), piece.size());
    cuts.push_back({cuts.empty() ? std::string_view() : text.substr(start - 1, body + 1),
                    cuts.empty() ? piece : piece.substr(body)});
  }
  const auto empty = [](const Cut& cut) { return rt::trim(cut.piece).empty(); };
  if (std::ranges::none_of(cuts, empty)) return {std::string(text), parts};
  // The pieces and parts as piecesOf pairs them: the first part takes the
  // pieces the later ones leave.
  const auto partOf = [&](std::size_t n) {
    return n + parts.size() < cuts.size() ? 0 : n + parts.size() - cuts.size();
  };
  PartedText kept;
  std::optional<std::size_t> lastPart;
  for (std::size_t n = 0; n < cuts.size(); ++n) {
    if (empty(cuts[n])) continue;
    kept.text += std::string(kept.text.empty() ? std::string_view() : cuts[n].before) + std::string(cuts[n].piece);
    if (const std::size_t part = partOf(n); !parts.empty() && part != lastPart) {
      kept.parts.push_back(parts[part]);
      lastPart = part;
    }
  }
  kept.text = rt::trimRight(kept.text);
  if (kept.parts.empty()) kept.parts = parts;
  return kept;
}

std::string spared(std::string_view value, std::size_t columns, const Parts& parts) {
  std::string text = rt::trimRight(value);
  if (text.size() <= columns || parts.empty()) return text;
  std::vector<Piece> pieces = piecesOf(text, parts);
  // Each part that can give way gives its share first, so that none is
  // spared to its last letters while another stands whole.
  std::size_t shared = 0;
  for (const Piece& piece : pieces)
    if (piece.spare != Spare::Nothing) shared += piece.text.size();
  const std::size_t over = text.size() - columns;
  for (Piece& piece : pieces)
    if (piece.spare != Spare::Nothing && shared > over) {
      const std::size_t share = (over * piece.text.size() + shared - 1) / shared;
      piece.text = sparedPart(piece.text, piece.text.size() - share, piece.spare);
    }
  for (std::size_t n = pieces.size(); n-- > 0 && joined(pieces).size() > columns;) {
    const std::size_t others = joined(pieces).size() - pieces[n].text.size();
    pieces[n].text = sparedPart(pieces[n].text, columns - std::min(columns, others), pieces[n].spare);
  }
  return joined(pieces);
}

}  // namespace forms
