#include "tables/article_text.h"

#include "rt/core/value.h"
#include "rt/db/workarea.h"

namespace tables {

namespace {

std::string fieldText(const rt::db::WorkArea& article, const char* name) {
  return article.hasField(name) ? article.get(name).text() : std::string();
}

}  // namespace

ArticleText articleText(const rt::db::WorkArea& article) {
  ArticleText own{fieldText(article, "bez"), fieldText(article, "bez2")};
  if (!rt::trim(own.first).empty()) return own;
  ArticleText boughtIn{fieldText(article, "bezf1"), fieldText(article, "bezf2")};
  return rt::trim(boughtIn.first).empty() ? own : boughtIn;
}

}  // namespace tables
