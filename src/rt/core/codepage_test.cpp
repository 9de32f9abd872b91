/*
 * Checks the CP850 conversions against the C library's iconv over all 256 byte values, then pins
 * German words, frame characters, broken input and the compile-time literal. iconvOne supplies the
 * reference answer, and its empty result stands for a character without an exact counterpart,
 * where the tests expect a question mark. The literal is tested partly by static_assert, so a
 * wrong table entry there stops the build.
 */
#include "rt/core/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

namespace rt {
namespace {

using namespace rt::literals;

// One character through the C library's converter; nothing when it has no such character.
std::optional<std::string> iconvOne(const char* from, const char* to, std::string input) {
  // iconv_open takes the target code page first, the reverse of this helper's parameter order.
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no iconv for this code page");
  char out[16];
  char* in = input.data();
  std::size_t inLeft = input.size();
  char* outPtr = out;
  std::size_t outLeft = sizeof out;
  std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1) || rc > 0) return std::nullopt;  // rc > 0: approximated
  // iconv has moved outPtr past the last byte written, so the range also keeps a result that is a
  // single zero byte.
  return std::string(out, outPtr);
}

std::string byte(int b) { return std::string(1, static_cast<char>(b)); }

TEST(Codepage, Cp850ToUnicodeAgreesWithTheCLibraryForEveryByte) {
  for (int b = 0; b < 256; ++b) {
    auto expected = iconvOne("CP850", "UTF-8", byte(b));
    // Stops the test here, because the next lines dereference the result.
    ASSERT_TRUE(expected.has_value()) << b;
    EXPECT_EQ(cp850ToUtf8(byte(b)), *expected) << "byte " << b;
    EXPECT_EQ(utf8ToCp850(*expected), byte(b)) << "byte " << b;
  }
}

TEST(Codepage, Cp850ToWindowsAgreesWithTheCLibraryForEveryByte) {
  for (int b = 0; b < 256; ++b) {
    auto utf8 = iconvOne("CP850", "UTF-8", byte(b));
    auto windows = iconvOne("UTF-8", "WINDOWS-1252", *utf8);
    if (windows) {
      EXPECT_EQ(cp850ToWindows(byte(b)), *windows) << "byte " << b;
      EXPECT_EQ(windowsToCp850(*windows), byte(b)) << "byte " << b;
    } else {
      // No way back is checked: many bytes share this question mark. Byte 0xC9, a box corner,
      // lands here.
      EXPECT_EQ(cp850ToWindows(byte(b)), "?") << "byte " << b;
    }
  }
}

TEST(Codepage, WindowsToCp850ForEveryByte) {
  for (int b = 0; b < 256; ++b) {
    auto utf8 = iconvOne("WINDOWS-1252", "UTF-8", byte(b));
    // Either hop can fail: the byte may have no Unicode character, or that character no place in
    // CP850, as with the euro sign at 0x80.
    std::optional<std::string> cp850 = utf8 ? iconvOne("UTF-8", "CP850", *utf8) : std::nullopt;
    EXPECT_EQ(windowsToCp850(byte(b)), cp850 ? *cp850 : "?") << "byte " << b;
  }
}

TEST(Codepage, GermanTextBothWays) {
  std::string cp850 = "\x8E\x99\x9A\x84\x94\x81\xE1";  // ÄÖÜäöüß
  EXPECT_EQ(cp850ToUtf8(cp850), "ÄÖÜäöüß");
  EXPECT_EQ(cp850ToWindows(cp850), "\xC4\xD6\xDC\xE4\xF6\xFC\xDF");
  EXPECT_EQ(windowsToCp850("\xC4\xD6\xDC\xE4\xF6\xFC\xDF"), cp850);
  EXPECT_EQ(cp850ToUtf8("\xC9\xCD\xBB\xBA\xC8\xBC\xDA\xC4\xBF\xB3\xC0\xD9"), "╔═╗║╚╝┌─┐│└┘");
}

TEST(Codepage, UnmappableBecomesQuestionMark) {
  EXPECT_EQ(utf8ToCp850("€ ✓"), "? ?");
  EXPECT_EQ(cp850ToWindows("\xC9"), "?");  // a box corner has no Windows character
  EXPECT_EQ(windowsToCp850("\x80"), "?");  // nor the euro sign a CP850 one
  // broken sequences: a lone continuation byte, a cut-off lead byte
  EXPECT_EQ(utf8ToCp850("a\x80z"), "a?z");
  EXPECT_EQ(utf8ToCp850("a\xC3"), "a?");
  // 0xE2 announces three bytes, but x cannot be the third. Each of the two broken bytes gives its
  // own question mark and x survives.
  EXPECT_EQ(utf8ToCp850("\xE2\x94x"), "??x");
  EXPECT_EQ(unicodeToCp850(0x1F600), '?');
}

TEST(Codepage, Cp850Literal) {
  // The expected text is split because a hex escape swallows every hex digit after it, and the f
  // of "flauf" is one.
  static_assert("Prüflauf"_cp850 == std::string_view("Pr\x81"
                                                     "flauf"));
  // Fourteen characters, though the ß makes the UTF-8 source fifteen bytes.
  static_assert("Jahresabschluß"_cp850.size() == 14);
  EXPECT_EQ(std::string("Übersichten / Statistiken"_cp850),
            "\x9A"
            "bersichten / Statistiken");
  EXPECT_EQ(std::string("═║"_cp850), "\xCD\xBA");
  EXPECT_EQ(std::string(""_cp850), "");
}

}  // namespace
}  // namespace rt
