/*
 * Prints the records of a work area on the console, one line each and a page at a time.
 * listSeries() and listTexts() choose the area, the page length and the line format; list() walks
 * from the top and leaves the area at its end.
 */
#include "textmode/frames/internal/listings.h"

#include <string>

#include "print/print_state.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "tables/work_areas.h"

namespace frames {

namespace {

// Lines from row 0 on, a page of lastRow + 1 lines, then the wait.
void list(rt::db::WorkArea& area, int lastRow, std::string_view pagePrompt,
          std::string (*line)(rt::db::WorkArea& area)) {
  rt::console::Console& console = rt::console::console();
  console.clear();
  area.goTop();
  for (int row = 0; !area.eof(); area.skip()) {
    print::Sage(row, 5, line(area));
    // With lastRow 20 the page is full after 21 lines. Exactly 21 records therefore give a full
    // page and then the closing wait on an empty screen.
    if (++row > lastRow) {
      rt::console::pause(console, pagePrompt);
      console.clear();
      row = 0;
    }
  }
  rt::console::pause(console, "Weiter mit ENTER ...");
}

std::string seriesLine(rt::db::WorkArea& series) {
  return series.get("stop").text() + " " + rt::formatNumber(series.get("zeile").num(), 4, 0) + "  " +
         series.get("b1").text();
}

std::string textLine(rt::db::WorkArea& texts) { return texts.get("txnr").text() + "  " + texts.get("tx").text(); }

}  // namespace

void listSeries() {
  rt::db::select(tables::kSeriesArea);
  list(rt::db::current(), 20, "Weiter mit ENTER...", seriesLine);
}

void listTexts() { list(rt::db::current(), 22, "Weiter min ENTER...", textLine); }

}  // namespace frames
