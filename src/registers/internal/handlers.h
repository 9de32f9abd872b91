#pragma once

#include <string_view>

#include "rt/core/value.h"

class QWidget;

namespace registers {

// The registers' routines that the edit panels call by name.

// The standard delete handler: 0 lets the record go, 1 keeps it.
int deleteHandler(const rt::Array& values);

// ArtSuch: the article number sought exactly in the article table.
void ArtSuch(std::string_view number);
// ArtEinfg and ArtAend: the article number typed stored in its key form,
// refused without a number and where another article holds it: ArtEinfg
// tells the user and answers 1, ArtAend refuses with a Data error.
int ArtEinfg(rt::Array& values);
void ArtAend(rt::Array& values);

// SerieAend: completes the saved series line from the article table, the
// money pair by the leading currency and xfaktor.
void SerieAend(rt::Array& values);
// SerieSuch: the article pick list over the register; the chosen article
// goes into the series copy.
void SerieSuch(std::string_view number, QWidget* owner);

// TermSuch: the date of the key text sought exactly in the appointments.
void TermSuch(std::string_view text);

}  // namespace registers
