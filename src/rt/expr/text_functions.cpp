/*
 * Holds the built-in functions on texts and the list that offers them to the expressions. Each
 * function reads its arguments through the shared readers, giving its own name for error messages,
 * and works on single bytes, so a position or length is a count of bytes. Counts out of range are
 * mostly brought into range instead of failing; only the padding functions enforce a greatest
 * length.
 */
#include <algorithm>

#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/expr/conversions.h"
#include "rt/expr/internal/functions.h"
#include "rt/expr/transform.h"

namespace rt::expr {

namespace {

Value upperCase(Arguments a) { return upper(textArgument(a, 0, "UPPER")); }
Value lowerCase(Arguments a) { return lower(textArgument(a, 0, "LOWER")); }

// Each Map gets a table of its own, filled at the first call and kept afterwards. Entry c holds
// what Map makes of byte c, the mapping in a form that can be looked up.
template <unsigned char (*Map)(unsigned char)>
const CharTable& tableOf() {
  static const CharTable table = [] {
    CharTable bytes{};
    for (std::size_t c = 0; c < bytes.size(); ++c) bytes[c] = Map(static_cast<unsigned char>(c));
    return bytes;
  }();
  return table;
}

Value trimmed(Arguments a) { return trimRight(textArgument(a, 0, "TRIM")); }
Value leftTrimmed(Arguments a) { return trimLeft(textArgument(a, 0, "LTRIM")); }
Value allTrimmed(Arguments a) { return trim(textArgument(a, 0, "ALLTRIM")); }

Value length(Arguments a) {
  // For an array this is the number of elements, not of bytes.
  if (a[0].isArray()) return static_cast<int>(a[0].elements().size());
  return static_cast<int>(textArgument(a, 0, "LEN").size());
}

// A length asked of a built-in: negative is none, beyond the limit an error.
std::size_t lengthArgument(Arguments a, std::size_t index, std::string_view function) {
  int count = optionalCount(a, index, function).value_or(0);
  if (count > kMaxTextLength) throw Error(Error::Kind::Limit, std::string(function), "Text zu lang");
  return static_cast<std::size_t>(std::max(count, 0));
}

Value padded(Arguments a, bool left, std::string_view function) {
  // Values other than texts are written without a picture and lose their leading blanks, so the
  // number 12 pads like the text '12'.
  std::string text = a[0].isText() ? a[0].text() : trimLeft(transform(a[0], ""));
  std::size_t width = lengthArgument(a, 1, function);
  // Only the first character fills. A fill that is left out, nil or empty means a blank.
  char fill = a.size() > 2 && !a[2].isNil() && !textArgument(a, 2, function).empty() ? a[2].text()[0] : ' ';
  // Too long a text loses its end on either side of padding: padl('abcdef', 3) is 'abc'. Returning
  // here also keeps the unsigned subtraction below from wrapping around.
  if (text.size() >= width) return text.substr(0, width);
  std::string filling(width - text.size(), fill);
  return left ? filling + text : text + filling;
}

Value padLeft(Arguments a) { return padded(a, true, "PADL"); }
Value padRight(Arguments a) { return padded(a, false, "PADR"); }

// Start 0 counts as 1; a negative start counts from the end; past the end or a
// length below 1 gives the empty text.
Value subString(Arguments a) {
  const std::string& text = textArgument(a, 0, "SUBSTR");
  // Signed and wide, so that a negative start can be added to the size without overflow.
  long long size = static_cast<long long>(text.size());
  long long start = optionalCount(a, 1, "SUBSTR").value_or(1);
  // From here on start counts from 0. For 'abcdef', -2 gives 6 - 2 = 4 and so 'ef', while -10 is
  // held at 0 and gives the whole text.
  start = start < 0 ? std::max(size + start, 0LL) : std::max(start - 1, 0LL);
  // Needed before substr(), which throws for a start beyond the end.
  if (start >= size) return std::string();
  std::optional<int> count = optionalCount(a, 2, "SUBSTR");
  if (count && *count <= 0) return std::string();
  return text.substr(static_cast<std::size_t>(start), count ? static_cast<std::size_t>(*count) : std::string::npos);
}

Value leftPart(Arguments a) {
  const std::string& text = textArgument(a, 0, "LEFT");
  // The lower bound matters: a negative count turned unsigned would be huge and return the whole
  // text.
  return text.substr(0, std::max(toInt(numberArgument(a, 1, "LEFT").value), 0));
}

Value rightPart(Arguments a) {
  const std::string& text = textArgument(a, 0, "RIGHT");
  // Held between 0 and the size, so the subtraction below cannot pass the start: right('abc', 9)
  // takes 3 and begins at 0.
  std::size_t count = std::min<std::size_t>(std::max(toInt(numberArgument(a, 1, "RIGHT").value), 0), text.size());
  return text.substr(text.size() - count);
}

Value character(Arguments a) {
  int code = toInt(numberArgument(a, 0, "CHR").value);
  // Only the low eight bits count: 322 is 256 + 66 and gives 'B'.
  return std::string(1, static_cast<char>(static_cast<unsigned char>(code & 0xFF)));
}

Value transformed(Arguments a) {
  std::string_view picture = a.size() > 1 && !a[1].isNil() ? std::string_view(textArgument(a, 1, "TRANSFORM")) : "";
  return transform(a[0], picture);
}

// TRIM and RTRIM are one function under two names, which reports itself as TRIM. UPPER and LOWER
// also carry the table of their byte mapping.
constexpr Builtin kFunctions[] = {
    {"UPPER", 1, 1, upperCase, nullptr, nullptr, tableOf<upperChar>},
    {"LOWER", 1, 1, lowerCase, nullptr, nullptr, tableOf<lowerChar>},
    {"TRIM", 1, 1, trimmed},
    {"RTRIM", 1, 1, trimmed},
    {"LTRIM", 1, 1, leftTrimmed},
    {"ALLTRIM", 1, 1, allTrimmed},
    {"LEN", 1, 1, length},
    {"PADL", 2, 3, padLeft},
    {"PADR", 2, 3, padRight},
    {"SUBSTR", 2, 3, subString},
    {"LEFT", 2, 2, leftPart},
    {"RIGHT", 2, 2, rightPart},
    {"CHR", 1, 1, character},
    {"TRANSFORM", 1, 2, transformed},
};

}  // namespace

std::span<const Builtin> textFunctions() { return kFunctions; }

}  // namespace rt::expr
