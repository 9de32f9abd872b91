/*
 * Converts text between code page 850, Windows-1252 and UTF-8, with Unicode code points as the
 * common middle. The two single-byte directions go through 256-entry tables built on first use, so
 * their results are as long as their input. UTF-8 is put together and taken apart byte by byte. A
 * character the target code page lacks becomes '?', and so does a byte that does not fit into
 * valid UTF-8; no conversion reports an error.
 */
#include "rt/core/codepage.h"

#include <array>

namespace rt {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page leaves the byte unused.
constexpr char16_t kWindowsC1[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char32_t windowsToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kWindowsC1[byte - 0x80];
  return byte;
}

unsigned char unicodeToWindows(char32_t codePoint) {
  // Outside 0x80 to 0x9F, Windows-1252 bytes equal their code points, so just the 32 table entries
  // need a search.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<unsigned char>(codePoint);
  for (int i = 0; i < 32; ++i)
    if (kWindowsC1[i] != 0 && kWindowsC1[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  return '?';
}

const std::array<unsigned char, 256>& cp850ToWindowsTable() {
  static const auto table = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = unicodeToWindows(cp850ToUnicode(static_cast<unsigned char>(b)));
    return t;
  }();
  return table;
}

const std::array<unsigned char, 256>& windowsToCp850Table() {
  static const auto table = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) {
      char32_t cp = windowsToUnicode(static_cast<unsigned char>(b));
      // A 0 from the table marks an unused byte and becomes '?'; byte 0 itself is a real character
      // and stays 0.
      t[b] = cp == 0 && b != 0 ? '?' : unicodeToCp850(cp);
    }
    return t;
  }();
  return table;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E4 gives 0xC0 | 3 = 0xC3 here and 0x80 | 0x24 = 0xA4 below.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t cp850ToUnicode(unsigned char byte) { return byte < 0x80 ? byte : detail::kCp850High[byte - 0x80]; }

unsigned char unicodeToCp850(char32_t codePoint) {
  static const auto reverse = [] {
    std::array<unsigned char, 0x2600> t{};
    // The code point is the index, so each entry of the high half must lie below 0x2600. A 0 left
    // in the table means that code page 850 has no such character.
    for (int i = 0; i < 128; ++i) t[detail::kCp850High[i]] = static_cast<unsigned char>(0x80 + i);
    return t;
  }();
  if (codePoint < 0x80) return static_cast<unsigned char>(codePoint);
  if (codePoint < reverse.size() && reverse[codePoint] != 0) return reverse[codePoint];
  return '?';
}

std::string cp850ToUtf8(std::string_view cp850) {
  std::string out;
  // Room for some two-byte characters; the string still grows when more are needed.
  out.reserve(cp850.size() + cp850.size() / 4);
  for (char c : cp850) appendUtf8(out, cp850ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string utf8ToCp850(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's top bits tell how many bytes follow; -1 marks one that cannot start a
    // character, such as a stray continuation byte.
    int extra = lead < 0x80             ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    // The second test keeps the reads below inside the text when it ends in the middle of a
    // character.
    if (extra < 0 || i + extra >= utf8.size()) {
      out += '?';
      ++i;
      continue;
    }
    // The mask strips the length bits: for one following byte it is 0x1F, so 0xC3 leaves 3, and
    // 0xA4 then makes (3 << 6) | 0x24 = 0xE4.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    bool broken = false;
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        broken = true;
        break;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    if (broken) {
      out += '?';
      // One byte is passed over and the next is looked at afresh, so 0xC3 followed by "A" gives
      // "?A" and the letter survives.
      ++i;
      continue;
    }
    out += static_cast<char>(unicodeToCp850(cp));
    i += 1 + extra;
  }
  return out;
}

std::string cp850ToWindows(std::string_view cp850) {
  const auto& table = cp850ToWindowsTable();
  std::string out(cp850.size(), '\0');
  for (std::size_t i = 0; i < cp850.size(); ++i)
    out[i] = static_cast<char>(table[static_cast<unsigned char>(cp850[i])]);
  return out;
}

std::string windowsToCp850(std::string_view windows) {
  const auto& table = windowsToCp850Table();
  std::string out(windows.size(), '\0');
  for (std::size_t i = 0; i < windows.size(); ++i)
    out[i] = static_cast<char>(table[static_cast<unsigned char>(windows[i])]);
  return out;
}

}  // namespace rt
