/*
 * Matches file names against wildcard patterns and forms the target names of copies. Matching
 * raises both sides to upper case and then runs a single-pass glob; target names are built from
 * the strings as given, so their case is kept.
 */
#include "rt/os/wildcard.h"

#include "rt/core/collation.h"

namespace rt::os {

namespace {

bool globMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star first stands for nothing; its place and the name's are kept for a later retry.
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last star takes one more character. "a*b" on "aXbYb" first ends at the
      // inner "b", then retries until the final one fits.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string targetPart(std::string_view pattern, std::string_view source) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '*') {
      // What follows a star in this part of the pattern is ignored.
      if (i < source.size()) out += source.substr(i);
      break;
    }
    if (pattern[i] != '?')
      out += pattern[i];
    else if (i < source.size())
      out += source[i];
  }
  return out;
}

}  // namespace

bool hasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool matchesWildcard(std::string_view pattern, std::string_view name) {
  std::string p = upper(pattern);
  std::string n = upper(name);
  if (globMatch(p, n)) return true;
  // "SE8*.*" on "SE8" fails above for want of a dot, then fits as "SE8*".
  return p.size() >= 2 && p.ends_with(".*") && n.find('.') == std::string::npos &&
         globMatch(std::string_view(p).substr(0, p.size() - 2), n);
}

std::string wildcardTarget(std::string_view pattern, std::string_view name) {
  std::size_t patternDot = pattern.rfind('.');
  if (patternDot == std::string_view::npos) return targetPart(pattern, name);
  std::size_t nameDot = name.rfind('.');
  // Without a dot nameDot is npos, and the base is the whole name.
  std::string_view base = name.substr(0, nameDot);
  std::string_view extension = nameDot == std::string_view::npos ? std::string_view() : name.substr(nameDot + 1);
  std::string result = targetPart(pattern.substr(0, patternDot), base);
  std::string targetExtension = targetPart(pattern.substr(patternDot + 1), extension);
  // An empty extension leaves no trailing dot.
  if (!targetExtension.empty()) result += "." + targetExtension;
  return result;
}

}  // namespace rt::os
