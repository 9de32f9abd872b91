#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// Text inside the program is CP850, one byte a character, as in the tables and on
// the console; it is converted only at the edges (screen and keys, text files and
// the word processor, PDF output).

char32_t cp850ToUnicode(unsigned char byte);
// '?' where CP850 has no such character.
unsigned char unicodeToCp850(char32_t codePoint);

std::string cp850ToUtf8(std::string_view cp850);
// Characters outside CP850 (and broken UTF-8 sequences) become '?'.
std::string utf8ToCp850(std::string_view utf8);

// Windows-1252, the code page of text files read as templates and written for the word processor.
std::string cp850ToWindows(std::string_view cp850);
std::string windowsToCp850(std::string_view windows);

namespace detail {

inline constexpr char16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  constexpr Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
};

template <std::size_t N>
struct Cp850Literal {
  char bytes[N]{};
  std::size_t size = 0;
};

constexpr unsigned char toCp850(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<unsigned char>(codePoint);
  for (int i = 0; i < 128; ++i)
    if (kCp850High[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  throw "character not in code page 850";
}

template <std::size_t N>
constexpr Cp850Literal<N> convertLiteral(const Utf8Literal<N>& source) {
  Cp850Literal<N> result;
  std::size_t i = 0;
  while (i + 1 < N) {
    unsigned char lead = static_cast<unsigned char>(source.bytes[i]);
    char32_t codePoint = lead;
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    if (extra > 0) codePoint = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
      codePoint = (codePoint << 6) | (static_cast<unsigned char>(source.bytes[i + k]) & 0x3F);
    result.bytes[result.size++] = static_cast<char>(toCp850(codePoint));
    i += 1 + extra;
  }
  return result;
}

template <Utf8Literal Source>
inline constexpr auto kCp850Literal = convertLiteral(Source);

}  // namespace detail

inline namespace literals {

// "Prüflauf"_cp850: a German literal written in UTF-8, as CP850 bytes at compile time.
template <detail::Utf8Literal Source>
constexpr std::string_view operator""_cp850() {
  return {detail::kCp850Literal<Source>.bytes, detail::kCp850Literal<Source>.size};
}

}  // namespace literals

}  // namespace rt
