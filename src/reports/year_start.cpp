/*
 * Clears out the receipts table at the start of a year, behind two questions. ERLZU asks whether
 * to start, then shows the warning until it gets j or n, and hands both table steps to
 * tables::storeWhole as one unit. The first step zeroes the year's figures and leaves the article
 * table open in its work area; the second finds each article's stock there while it walks the
 * receipts, so the two cannot change places.
 */
#include <string>
#include <vector>

#include "print/print_state.h"
#include "print/screen_frame.h"
#include "reports/internal/scratch_index.h"
#include "reports/reports.h"
#include "rt/console/progress.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "shell/text_mode.h"
#include "tables/opener.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"

namespace reports {

namespace {

using namespace rt::literals;
using print::Sage;

constexpr int kReceiptArea = 7;

// One answer in a one-character field after the question.
std::string answer(int row, int column) {
  std::string typed = " ";
  rt::console::console().addField(row, column, shell::bindText(typed));
  rt::console::console().read();
  return typed;
}

// Only a lower-case j goes on. Anything else, the untouched blank included, ends the run without
// asking again.
bool started() {
  rt::console::console().clear();
  Sage(5, 5, std::string("Achtung, Sie starten das Eröff. der Lagerzug.-Datei !!!"_cp850));
  Sage(7, 5, std::string("Während dieser Zeit darf nicht in der Bestattungs-"_cp850));
  Sage(8, 5, "Verwaltung gearbeitet werden.");
  Sage(10, 5, "Programm starten ? (j/n/a)");
  return answer(10, 32) == "j";
}

// Asked until the answer is j or n.
bool confirmed() {
  const std::vector<std::pair<int, std::string>> warning = {
      {5, "****  A C H T U N G  ****"},
      {7, std::string("Bevor Sie dieses Programm starten, müssen alle"_cp850)},
      {8, std::string("Inventur-Bestände mit Programm ( 6.2 ) einge-"_cp850)},
      {9, "geben sein !!! "},
      {11, "Die Lagerzugangs-Datei wird mit diesem Programm ( 6.3 )"},
      {12, "    b e r e i n i g t !!!"},
      {13, std::string("d.h. alle nicht mehr benötigten Sätze werden "_cp850)},
      {14, std::string("    g e l ö s c h t   !!!"_cp850)},
      {16, std::string("Außerdem werden die Felder:"_cp850)},
      {17, "    - Menge Jahresverkauf und"},
      {18, "    - Umsatz Jahr"},
      {19, "der Artikel-Datei, auf Null gesetzt !!!"},
      {21, "Dieses Programm darf nur am Jahresbeginn gestartet werden !!!"},
      {23, "Wollen Sie dieses Programm starten ? (j/n)"},
  };
  for (;;) {
    // Drawn anew on every round. "N" or a blank brings the question back, since only the two
    // lower-case letters end the loop.
    for (const auto& [row, text] : warning) Sage(row, 15, text);
    const std::string typed = answer(23, 58);
    if (typed == "j" || typed == "n") return typed == "j";
  }
}

void zeroYearFigures() {
  rt::db::select(tables::kArticleArea);
  tables::DBaufmachen("art", "xart_lei", "E");
  rt::db::WorkArea& articles = rt::db::current();
  rt::console::Progress progress(articles.lastRec());
  for (articles.goTop(); !articles.eof(); articles.skip()) {
    progress.step();
    articles.put("UMSATZ", 0.0);
    articles.put("UMSATZEU", 0.0);
    articles.put("MGJAHR", 0.0);
  }
  articles.commit();
}

// From the newest receipt of each article back: the receipts that make up its
// stock stay, the oldest of them cut to what is still needed, older ones go.
void pruneReceipts() {
  rt::db::select(kReceiptArea);
  tables::DBaufmachen("lzu", "xlzu", "E");
  rt::db::WorkArea& receipts = rt::db::current();
  // DtoS gives yyyymmdd, so the text key groups the receipts by article with the dates rising
  // inside each group. ANZ is not part of the key, so writing it during the walk does not move a
  // record.
  const ScratchIndex newestLast(receipts, "xtemp", "art_lei + DtoS(datum)");
  rt::db::WorkArea& articles = rt::db::area(tables::kArticleArea);
  rt::console::Progress progress(receipts.lastRec());
  receipts.goBottom();
  while (!receipts.eof() && !receipts.bof()) {
    const std::string article = receipts.get("ART_LEI").text();
    articles.seek(rt::Value(article), false);
    // A receipt whose article is not found counts as stock 0: its newest receipt is set to 0 and
    // the older ones are deleted.
    double uncovered = articles.get("BESTAND").num();
    bool cut = false;
    while (!receipts.bof() && receipts.get("ART_LEI").text() == article) {
      progress.step();
      if (cut) {
        tables::Satzdelete();
      } else if (uncovered <= receipts.get("ANZ").num()) {
        receipts.put("ANZ", uncovered);
        cut = true;
      } else {
        uncovered -= receipts.get("ANZ").num();
      }
      receipts.skip(-1);
    }
  }
  receipts.commit();
}

}  // namespace

void ERLZU() {
  rt::console::Console& console = rt::console::console();
  if (!started()) return console.clear();
  console.clear();
  print::BILD();
  Sage(2, 2, "8.3  ");
  Sage(2, 9, "Eröffnen der neuen Lagerzugangs-Datei"_cp850);
  Sage(3, 50, rt::today());
  Sage(3, 65, rt::timeText());
  if (!confirmed()) return console.clear();
  // Wipes the warning, which starts at row 5, and leaves the heading in the rows above.
  console.clear(5, 5, rt::console::kLastRow, rt::console::kLastColumn);
  print::BILD();
  Sage(7, 9, std::string("Bitte nicht stören - ich arbeite"_cp850));
  static_cast<void>(tables::storeWhole("Jahresbeginn " + std::to_string(rt::today().year()), [] {
    zeroYearFigures();
    pruneReceipts();
    return true;
  }));
  console.clear();
}

}  // namespace reports
