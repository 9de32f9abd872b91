#include "rt/console/word_cut.h"

#include "rt/core/value.h"

namespace rt::console {

std::string cutAtWord(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  if (text[width] == ' ') return std::string(text.substr(0, width));
  const std::size_t blank = text.substr(0, width).find_last_of(' ');
  return padRight(text.substr(0, blank == std::string_view::npos ? width : blank), width);
}

}  // namespace rt::console
