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
ArticleText articleText(const rt::db::WorkArea& article);

}  // namespace tables
