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
  for (int b = 128; b < 256; ++b)
    if (!placed[b]) place(static_cast<unsigned char>(b));
  return weights;
}

constexpr auto kWeights = makeWeights();

}  // namespace

unsigned char collationWeight(unsigned char byte) { return kWeights[byte]; }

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

unsigned char upperChar(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  if (c == kaUml) return kAUml;
  if (c == koUml) return kOUml;
  if (c == kuUml) return kUUml;
  return c;
}

unsigned char lowerChar(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  if (c == kAUml) return kaUml;
  if (c == kOUml) return koUml;
  if (c == kUUml) return kuUml;
  return c;
}

bool isLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == kaUml || c == koUml || c == kuUml || c == kAUml ||
         c == kOUml || c == kUUml || c == kSharpS;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(upperChar(static_cast<unsigned char>(c)));
  return out;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(lowerChar(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace rt
