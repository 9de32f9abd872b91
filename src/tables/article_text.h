#pragma once

#include <string>

namespace rt::db {
class WorkArea;
}

namespace tables {

// The text an article is shown and printed with, its two lines: the invoice
// text (`bez`, `bez2`) where the article has one, else the text of a service
// bought in (`bezf1`, `bezf2`), where an article of Rech-Gruppe "2" keeps
// its text, so that no sheet or list shows it without a word. Fields keep
// their widths.
struct ArticleText {
  std::string first;
  std::string second;
};
// Which text goes first: the invoice text, as on every sheet and screen, or
// the text of the article's Rech-Gruppe (`ausg`), the invoice text for "1"
// and the bought-in service's for any other, as the article list names it.
enum class TextFirst { Invoice, OfItsGroup };
ArticleText articleText(const rt::db::WorkArea& article, TextFirst first = TextFirst::Invoice);

}  // namespace tables
