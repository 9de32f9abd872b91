/*
 * Orders and case-maps CP850 text through three 256-byte tables computed at compile time.
 * Comparison looks up the weight of each byte, while the case functions replace byte by byte and
 * so keep the length of the text. The weight table is a permutation of 0 to 255, so two different
 * bytes never compare equal. The lower-case table is derived from the upper-case one, which keeps
 * the two consistent.
 */
#include "rt/core/collation.h"

#include <array>

namespace rt {

namespace {

constexpr unsigned char kAUml = 0x8E, kOUml = 0x99, kUUml = 0x9A;
constexpr unsigned char kaUml = 0x84, koUml = 0x94, kuUml = 0x81, kSharpS = 0xE1;

// Code order below 128, each umlaut right after its base letter and ß after s;
// every other byte above z in code order.
constexpr std::array<unsigned char, 256> makeWeights() {
  std::array<unsigned char, 256> weights{};
  std::array<bool, 256> placed{};
  // Runs on through both loops. 'A' gets 65, Ä 66 and 'B' 67, so each letter placed early shifts
  // the rest up by one.
  int next = 0;
  auto place = [&](unsigned char byte) {
    weights[byte] = static_cast<unsigned char>(next++);
    placed[byte] = true;
  };
  for (int b = 0; b < 128; ++b) {
    place(static_cast<unsigned char>(b));
    switch (b) {
      case 'A': place(kAUml); break;
      case 'O': place(kOUml); break;
      case 'U': place(kUUml); break;
      case 'a': place(kaUml); break;
      case 'o': place(koUml); break;
      case 'u': place(kuUml); break;
      case 's': place(kSharpS); break;
      default: break;
    }
  }
  // Seven letters have been slotted in by now, so byte 0x80 gets 128 + 7 = 135. The placed check
  // keeps those seven from being given a second weight.
  for (int b = 128; b < 256; ++b)
    if (!placed[b]) place(static_cast<unsigned char>(b));
  return weights;
}

constexpr auto kWeights = makeWeights();

// Index keys upper-case every record's text, so the case maps are tables.
constexpr std::array<unsigned char, 256> makeUpper() {
  std::array<unsigned char, 256> map{};
  for (int b = 0; b < 256; ++b) map[b] = static_cast<unsigned char>(b);
  for (int b = 'a'; b <= 'z'; ++b) map[b] = static_cast<unsigned char>(b - 'a' + 'A');
  map[kaUml] = kAUml;
  map[koUml] = kOUml;
  map[kuUml] = kUUml;
  return map;
}

constexpr std::array<unsigned char, 256> makeLower(const std::array<unsigned char, 256>& upper) {
  std::array<unsigned char, 256> map{};
  for (int b = 0; b < 256; ++b) map[b] = static_cast<unsigned char>(b);
  // Inverts the upper-case map: ä (0x84) maps to 0x8E, so entry 0x8E becomes 0x84. Bytes that are
  // their own upper case, such as ß, keep the identity set above.
  for (int b = 0; b < 256; ++b)
    if (upper[b] != b) map[upper[b]] = static_cast<unsigned char>(b);
  return map;
}

constexpr auto kUpper = makeUpper();
constexpr auto kLower = makeLower(kUpper);

std::string mapped(std::string_view text, const std::array<unsigned char, 256>& map) {
  std::string out(text.size(), ' ');
  // Where char is signed, a byte from 0x80 up would be a negative index without the inner cast.
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(map[static_cast<unsigned char>(text[i])]);
  return out;
}

}  // namespace

unsigned char collationWeight(unsigned char byte) { return kWeights[byte]; }

// The first differing weight decides, and the difference of two weights stays within 255 either
// way. Callers may rely only on the sign. Zero means identical bytes and equal length, so trailing
// blanks count.
int collate(std::string_view left, std::string_view right) {
  std::size_t n = left.size() < right.size() ? left.size() : right.size();
  for (std::size_t i = 0; i < n; ++i) {
    int a = kWeights[static_cast<unsigned char>(left[i])];
    int b = kWeights[static_cast<unsigned char>(right[i])];
    if (a != b) return a - b;
  }
  if (left.size() == right.size()) return 0;
  return left.size() < right.size() ? -1 : 1;
}

bool isLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == kaUml || c == koUml || c == kuUml || c == kAUml ||
         c == kOUml || c == kUUml || c == kSharpS;
}

unsigned char upperChar(unsigned char c) { return kUpper[c]; }

unsigned char lowerChar(unsigned char c) { return kLower[c]; }

std::string upper(std::string_view text) { return mapped(text, kUpper); }

std::string lower(std::string_view text) { return mapped(text, kLower); }

}  // namespace rt
