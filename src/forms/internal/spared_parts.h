#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace forms {

// What a reader can spare of a value longer than its place on a form.
enum class Spare {
  // Its end.
  End,
  // A street's type ("Hauptstr."), then its name before the house number.
  Street,
  // Middle names, as initials first ("Öttl, Maria T."), then the surname's
  // end, marked with a point; "Name, Vornamen" or "Vornamen Name".
  Names,
  // First names alone: the middle ones.
  FirstNames,
  // Nothing: a town.
  Nothing,
};

// The one rule of every form for a value longer than its columns on the line
// printer, which cannot set it narrower: its trailing blanks go, then what a
// reader can spare, in that order, until it fits. A first name and a town are
// never shortened: such a value stays longer than its columns where nothing
// else of it can go.
std::string spared(std::string_view text, std::size_t columns, Spare spare);

}  // namespace forms
