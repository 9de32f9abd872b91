/*
 * Runs the three steps for a line of the standard invoice series, all on the series work area.
 * Step 1 brings the typed number into the index form and seeks it; step 2 reads the article
 * number, fills text and prices from the article table and lets them be edited; step 3 shows the
 * same fields and asks for a change or deletion.
 */
#include <string>

#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/article_key.h"
#include "tables/article_text.h"
#include "tables/work_areas.h"
#include "textmode/frames/frames.h"
#include "textmode/screens/internal/step_kit.h"
#include "textmode/screens/screens.h"
#include "textmode/screens/value_names.h"

namespace screens {

namespace {

rt::db::WorkArea& series() { return rt::db::area(tables::kSeriesArea); }

const MaskLine kArticle{6, 5, "Art-Nr        ", "art"};

Mask lineMask() {
  Mask mask = {{7, 5, "Bezeichnung   ", "b1"}};
  addPair(mask, 8, "VK-Preis      ", var::v_p, 29, 42, 8, 7);
  mask.push_back({9, 5, "Stop-Marke = x", "stop"});
  return mask;
}

// A line naming an article takes its number in the key's form, and its text
// and prices, blank and 0 for one the article table does not hold.
void takeArticle() {
  rt::db::WorkArea& line = series();
  const std::string article = tables::typedArticleKey(line.get("art").text());
  // A line without an article number keeps the text and prices it has.
  if (rt::trim(article).empty()) return;
  line.put("art", article);
  rt::db::WorkArea& articles = rt::db::area(tables::kArticleArea);
  rt::db::select(tables::kArticleArea);
  const bool found = articles.seek(rt::Value(article));
  rt::db::select(tables::kSeriesArea);
  line.put("b1", rt::Value(found ? tables::articleText(articles).first : std::string()));
  line.put("vk_pr", found ? articles.get("vk_preis") : rt::Value(0.0));
  line.put("vk_preu", found ? articles.get("vk_preiseu") : rt::Value(0.0));
}

}  // namespace

void UPSER1() {
  clearFrom(5, 0);
  // 9999 is the largest number that fits the four places of the index key.
  const KeyRule rule{.prompt = "Zeilen-Nr     ",
                     .valid = [](const std::string& nr) { return numberIn(nr) >= 1 && numberIn(nr) <= 9999; },
                     .blankBeforeAsking = true};
  // The index's own form, so that 12, "  12" and "0012" are line 12.
  if (askKey(rule)) seekKey(rt::expr::str(rt::Number{numberIn(key())}, 4, 0));
}

void UPSER2() {
  rt::db::WorkArea& line = series();
  Entry entry;
  entry.questionRow = 11;
  entry.pass = [&] {
    // The article is read on its own first, so that the second mask already offers its text and
    // prices and they can still be overwritten.
    readMask({kArticle}, line);
    takeArticle();
    readMask(lineMask(), line);
  };
  entry.pairCheck = frames::EUROS2;
  entry.store = [&] {
    // The number has to be taken from the key before blankKey clears it.
    line.put("zeile", numberIn(key()));
    blankKey();
  };
  runEntry(entry);
}

void UPSER3() {
  Mask mask = lineMask();
  mask.insert(mask.begin(), kArticle);
  showMask(mask, series());
  askChangeOrDelete(11);
}

}  // namespace screens
