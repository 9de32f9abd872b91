/*
 * Fits text into a width by cutting at blanks, once for a single cell range and repeatedly to
 * break a text into lines.
 */
#include "rt/console/word_cut.h"

#include <algorithm>

#include "rt/core/value.h"

namespace rt::console {

std::string cutAtWord(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  if (text[width] == ' ') return std::string(text.substr(0, width));
  const std::size_t blank = text.substr(0, width).find_last_of(' ');
  return padRight(text.substr(0, blank == std::string_view::npos ? width : blank), width);
}

std::vector<std::string> wordLines(std::string_view text, std::size_t width, std::size_t most) {
  std::vector<std::string> lines;
  std::string rest = trim(text);
  // The body runs before the test, so an empty text still gives one empty line, and a `most` of 0
  // gives one line too.
  do {
    std::string line = trimRight(cutAtWord(rest, width));
    rest = trim(std::string_view(rest).substr(std::min(line.size(), rest.size())));
    lines.push_back(std::move(line));
  } while (!rest.empty() && lines.size() < most);
  return lines;
}

}  // namespace rt::console
