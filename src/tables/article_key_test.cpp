/*
 * Checks the article key and the fault message against tables of typed texts, each failure naming
 * the text.
 */
#include "tables/article_key.h"

#include <gtest/gtest.h>

namespace tables {
namespace {

// "999999" fills all six places and needs no padding, while "1020.5" has more than zeros after its
// point and comes back unchanged, as do "." and the blanks, which hold no digits.
TEST(ArticleKey, AWholeNumberIsKeyedFromTheLeftAnyOtherTextStaysAsTyped) {
  const struct {
    const char* typed;
    const char* key;
  } cases[] = {
      {"1020", "1020  "},   {" 1020", "1020  "}, {"  1020", "1020  "}, {"1020.", "1020  "},  {"1020,", "1020  "},
      {"1020.0", "1020  "}, {"01020", "1020  "}, {"999999", "999999"}, {"1020.5", "1020.5"}, {"10.20", "10.20"},
      {"1 020", "1 020"},   {"12ab", "12ab"},    {"h   ", "h   "},     {"      ", "      "}, {".", "."},
  };
  for (const auto& c : cases) EXPECT_EQ(typedArticleKey(c.typed), c.key) << c.typed;
}

// The message quotes the trimmed text, so " 1020x" and "1020x" give the same words.
TEST(ArticleKey, ANumberWithAnythingButAWholeNumberAfterItsDigitsIsNoArticleNumber) {
  const struct {
    const char* typed;
    const char* fault;
  } cases[] = {
      {"1020x", "Die Artikel-Nr. 1020x ist keine ganze Zahl."},
      {" 1020x", "Die Artikel-Nr. 1020x ist keine ganze Zahl."},
      {"1020.5", "Die Artikel-Nr. 1020.5 ist keine ganze Zahl."},
      {"1 020", "Die Artikel-Nr. 1 020 ist keine ganze Zahl."},
      {"1020", ""},
      {"1020.", ""},
      {" 1020", ""},
      {"999999", ""},
      {"h   ", ""},
      {"      ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(articleNumberFault(c.typed), c.fault) << c.typed;
}

}  // namespace
}  // namespace tables
