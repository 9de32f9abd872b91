#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// What a reader can spare of a value longer than its place on a form.
enum class Spare {
  // Its end, after its last whole word where that keeps half the place,
  // else inside a word marked with a point ("Schwiegerto.").
  End,
  // A street's type ("Hauptstr."), then its name before the house number.
  Street,
  // Middle names, as initials first ("Öttl, Maria T."), then the surname's
  // end down to its first part, marked with a point, then the later parts of
  // a double first name as initials ("Anna-M."), last the surname down to
  // three letters; its titles ("Dr.") and particles ("von") always stay.
  // "Name, Vornamen" or "Vornamen Name".
  Names,
  // First names alone: the middle ones.
  FirstNames,
  // A surname alone: its end, marked with a point.
  Surname,
  // Nothing: a town, a firm's or a bank's name.
  Nothing,
};

// The parts of a value joined by commas ("Kestorf, Lindenweg 4"), each with
// what of it can go; the first part takes what the later ones leave of the
// value, so that "Name, Vorname, Datum" is a name and a date.
using Parts = std::vector<Spare>;

// A value and what of each of its parts can go.
struct PartedText {
  std::string text;
  Parts parts;
};
// The value without the parts it leaves empty and the commas before them: a
// comma between nothing reads as a slip on a form (", " of a payee without
// town and street, "Müller, , 12.05.1931" of a deceased without a first name).
PartedText withoutEmptyParts(std::string_view text, const Parts& parts);

// The one rule of every form for a value longer than its columns on the line
// printer, which cannot set it narrower: its trailing blanks go, then what a
// reader can spare, in that order, each part its share and then the later
// parts first, until it fits. A town, a house number, a postcode and a first
// name but beside its surname are never shortened: such a value stays longer
// than its columns where nothing else of it can go.
std::string spared(std::string_view text, std::size_t columns, const Parts& parts);

}  // namespace forms
