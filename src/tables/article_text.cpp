/*
 * Picks the two text lines of an article, falling back to the other pair when the preferred first
 * line is blank.
 */
#include "tables/article_text.h"

#include <utility>

#include "rt/core/value.h"
#include "rt/db/workarea.h"

namespace tables {

namespace {

// A table without the field gives an empty text, so the fallback also works there.
std::string fieldText(const rt::db::WorkArea& article, const char* name) {
  return article.hasField(name) ? article.get(name).text() : std::string();
}

}  // namespace

ArticleText articleText(const rt::db::WorkArea& article, TextFirst first) {
  ArticleText preferred{fieldText(article, "bez"), fieldText(article, "bez2")};
  ArticleText other{fieldText(article, "bezf1"), fieldText(article, "bezf2")};
  if (first == TextFirst::OfItsGroup && !fieldText(article, "ausg").starts_with("1")) std::swap(preferred, other);
  return rt::trim(preferred.first).empty() && !rt::trim(other.first).empty() ? other : preferred;
}

}  // namespace tables
