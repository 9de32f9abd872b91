/*
 * Asks for, enters and shows a stored page of 58 text lines, kept in the same work area as the
 * letters. Entry spreads the lines over three screens, while the display shows only the first
 * seven before its question.
 */
#include "letters/letters.h"
#include "rt/console/text_console.h"
#include "rt/db/workareas.h"
#include "tables/work_areas.h"
#include "textmode/screens/internal/step_kit.h"
#include "textmode/screens/screens.h"

namespace screens {

namespace {

rt::db::WorkArea& pages() { return rt::db::area(tables::kStoredTextArea); }

}  // namespace

void UPFOLG1() {
  askTextName([](const rt::db::WorkArea& page) { return page.get("txname").text(); });
}

void UPFOLG2() {
  rt::console::Console& console = rt::console::console();
  TextEntry entry;
  entry.first = [&] {
    clearFrom(6, 5);
    readPlain(textLines(1, 18, 6), pages());
  };
  entry.more = [&] {
    console.clear();
    readPlain(textLines(19, 41, 1), pages());
    console.clear();
    readPlain(textLines(42, 58, 1), pages());
  };
  entry.print = letters::FOLGDR;
  runTextEntry(entry);
}

void UPFOLG3() {
  rt::db::select(tables::kStoredTextArea);
  showMask(textLines(1, 7, 6), pages(), false);
  askTextQuestion(letters::FOLGDR);
}

}  // namespace screens
