#pragma once

#include <span>
#include <string>
#include <string_view>

namespace letters {

// The line break inside the letter parts.
inline constexpr std::string_view kCrlf = "\r\n";

// The builders of the letter parts. Each reads the case that is the current
// record of work area 1 and returns its part; fixed-width fields keep their
// trailing blanks unless a builder trims them.

// The address form of a salutation: "Herr" and what begins with it become
// "Herrn" with the rest ("Herr Dr." gives "Herrn Dr."); any other salutation
// stays. Without the title only the first word is left.
std::string Anrede(std::string_view salutation, bool title = true);

// Part 1: the client's salutation, name, street, an empty line and town.
std::string Adresse();

// Part 2: the place by the case number's third (and fourth) digit, and today.
std::string OrtDatum();

// A row of the place table: a one- or two-digit code that the case-number
// text's third (and fourth) character is compared with, and its place text.
struct PlaceRow {
  std::string_view code;
  std::string_view place;
};
// The place text of the first row that matches, the rows tried by the first
// digit of their code and each two-digit code before the one-digit code of
// its digit; the firm's town when none does.
std::string placeText(std::string_view caseNumberText, std::span<const PlaceRow> rows);

// Part 3: the level name, the deceased and the case number, each line ending
// with a line break.
std::string Betreff(std::string_view levelName);

// Part 4: the greeting of the case's client (print::greeting).
std::string SehrGeehrte();

// Parts 5 and 7 from a template of the data directory (read in the Windows
// code page): the text before the first "$Tabelle", or else "$Betrag", and
// the text after the line that holds it; without a marker the whole text
// both times. Placeholders are filled; a missing template gives "".
std::string VorText(std::string_view templateFile);
std::string NachText(std::string_view templateFile);

// Parts 8, 9 and 10.
std::string MfG();
std::string Unterschrift();
std::string Anlagen(int level);

}  // namespace letters
