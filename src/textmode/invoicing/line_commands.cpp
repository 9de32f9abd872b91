/*
 * Carries out the commands typed below the list: change, delete, insert and show an article group.
 * lineCommand asks for a line number, accepts it only from 1 to run.aufzei and leaves it in
 * run.aezei, on which RECHAE, RECHL and RECHE then work. Deleting and inserting keep three things
 * in step: the table's texts, run.carried at the same index, and run.merkzei. closeGap takes an
 * insertion back.
 */
#include "textmode/invoicing/internal/line_commands.h"
#include "tables/article_text.h"

#include <utility>

#include "print/print_state.h"
#include "rt/console/options.h"
#include "rt/console/pause.h"
#include "rt/console/screen.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/text_mode.h"
#include "tables/work_areas.h"

namespace invoicing {

using namespace rt::literals;
using print::Sage;

namespace {

constexpr int kCommandRow = 22;
// A group page: rows 6 to 18 inside the box of rows 5 to 20.
constexpr int kBoxTop = 5;
constexpr int kFirstGroupRow = 6;
constexpr int kLastGroupRow = 18;
// The pause inside the group box, its borders kept.
constexpr std::string_view kBoxPause = "   │ Weiter mit ENTER ...                                    │"_cp850;

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// Text and carried data go together; otherwise a line entered here later would inherit the stored
// data of the one before it.
void vacate(EditorRun& run, int number) {
  blankLine(number);
  run.carried[static_cast<std::size_t>(number)].clear();
}

// A line moves with what it carries of its stored order line.
void moveLine(EditorRun& run, int from, int to) {
  // The source is vacated last, which also brings its moved-from carried entry back to a defined,
  // empty state.
  setLine(to, line(from));
  run.carried[static_cast<std::size_t>(to)] = std::move(run.carried[static_cast<std::size_t>(from)]);
  vacate(run, from);
}

// Line n blanked and the lines after it moved up to the first empty one.
void removeLine(EditorRun& run, int number) {
  vacate(run, number);
  for (int n = number; n < kLines && !lineEmpty(n + 1); ++n) moveLine(run, n + 1, n);
}

void drawGroupBox() {
  rt::console::console().clear(kBoxTop, 0, rt::console::kLastRow, rt::console::kLastColumn);
  const std::string inner(57, ' ');
  std::string top = std::string("┌"_cp850), bottom = std::string("└"_cp850);
  for (int n = 0; n < 57; ++n) {
    top += std::string("─"_cp850);
    bottom += std::string("─"_cp850);
  }
  Sage(kBoxTop, 3, top + std::string("┐"_cp850));
  for (int row = kBoxTop + 1; row <= 19; ++row) Sage(row, 3, std::string("│"_cp850) + inner + std::string("│"_cp850));
  Sage(20, 3, bottom + std::string("┘"_cp850));
}

void showArticle(int row, const rt::db::WorkArea& articles) {
  Sage(row, 5, articles.get("art_lei").text() + "  " + tables::articleText(articles).first);
}

}  // namespace

void tellRow22(const std::string& message) { Sage(kCommandRow, 7, message); }

// Only the first letter counts, and a command that starts with none of g, l or e is treated as a
// change.
void lineCommand(EditorRun& run, const std::string& command) {
  rt::console::Console& console = rt::console::console();
  if (command.starts_with("g")) {
    std::string such = " ";
    Sage(kCommandRow, 0, "Welche Artikel-Gruppe soll angezeigt werden ? ");
    console.addField(shell::bindText(such));
    console.read();
    RECHG(run, such);
    return;
  }
  std::string prompt("Nach welcher Zeile soll eingefügt werden ? "_cp850);
  if (command.starts_with("l")) prompt = "Welche Zeile soll gelöscht werden ? "_cp850;
  if (!command.starts_with("l") && !command.starts_with("e")) prompt = "Welche Zeile soll geändert werden ? "_cp850;
  std::string ae = "  ";
  Sage(kCommandRow, 0, prompt);
  console.addField(shell::bindText(ae));
  {
    // A line number of two digits waits for the Enter typed after it, which
    // would otherwise repeat the command.
    const rt::console::OptionScope waits(&rt::console::Options::confirm, true);
    console.read();
  }
  run.aezei = static_cast<int>(rt::expr::val(ae).value);
  Sage(kCommandRow, 0, blanks(78));
  // An insertion goes after an existing line, so 0 is refused for it too. After a refusal aezei is
  // 0, which stands for no line chosen.
  if (run.aezei < 1 || run.aezei > run.aufzei) {
    run.aezei = 0;
    run.nrstamm = blanks(6);
    return;
  }
  if (command.starts_with("l")) {
    RECHL(run);
  } else if (command.starts_with("e")) {
    if (!RECHE(run)) {
      run.aezei = 0;
      tellRow22(std::string("Höchstens 27 Zeilen."_cp850));
    }
  } else {
    RECHAE(run);
  }
}

// Copies the line into the input row and the run's entry values; the table itself stays as it is.
// A statement's text ends at column 50 and has a second part in columns 75 to 89, while an
// invoice's text runs to column 60.
void RECHAE(EditorRun& run) {
  const std::string text = line(run.aezei);
  run.nrstamm = columns(text, 4, 9);
  Sage(kCommandRow, 0, columns(text, 4, 9));
  Sage(kCommandRow, 7, columns(text, 11, 13));
  const int last = run.statement() ? 50 : 60;
  Sage(kCommandRow, 11, columns(text, 16, last));
  Sage(kCommandRow, 57, columns(text, 62, 69));
  run.mbezeich = columns(text, 16, last);
  if (run.statement()) {
    Sage(kCommandRow + 1, 11, columns(text, 75, 89));
    run.mbezeich2 = columns(text, 75, 89);
  }
  run.mpreis = amountIn(text, 62);
}

// merkzei is lowered before AUFBAU because the last page is drawn up to merkzei - 1. aezei is
// needed by removeLine and so is cleared only at the end.
void RECHL(EditorRun& run) {
  removeLine(run, run.aezei);
  --run.merkzei;
  AUFBAU(run);
  run.aezei = 0;
}

bool RECHE(EditorRun& run) {
  if (run.aufzei >= kLines) return false;
  for (int to = run.aufzei + 1; to - 1 != run.aezei; --to) moveLine(run, to - 1, to);
  ++run.merkzei;
  ++run.aezei;
  run.insertion = true;
  return true;
}

// Lists the articles whose kennz contains the upper-cased search text anywhere, 13 rows to a page.
// The article area stays selected afterwards.
void RECHG(EditorRun& run, std::string such) {
  rt::db::select(tables::kArticleArea);
  rt::db::WorkArea& articles = rt::db::current();
  such = rt::upper(such);
  const auto nextMatch = [&] {
    while (!articles.eof() && articles.get("kennz").text().find(such) == std::string::npos) articles.skip();
    return !articles.eof();
  };
  articles.goTop();
  bool found = nextMatch();
  drawGroupBox();
  int row = kFirstGroupRow;
  showArticle(row, articles);
  rt::console::Console& console = rt::console::console();
  while (found) {
    articles.skip();
    found = nextMatch();
    if (++row > kLastGroupRow) {
      rt::console::pause(console, kBoxPause);
      drawGroupBox();
      row = kFirstGroupRow;
    }
    // The row has already been advanced, so an article without a number leaves its row blank.
    if (!rt::trim(articles.get("art_lei").text()).empty()) showArticle(row, articles);
  }
  rt::console::pause(console, kBoxPause);
  run.nrstamm = blanks(6);
  // The box has covered the list, which is therefore drawn again.
  AUFBAU(run);
}

// Removes line aezei whatever it holds, so insertion must no longer be set once the new line has
// been filled, and aezei must still point at the gap. A second call does nothing. The screen is
// not redrawn here.
void closeGap(EditorRun& run) {
  if (!run.insertion) return;
  removeLine(run, run.aezei);
  --run.merkzei;
  run.aezei = 0;
  run.insertion = false;
}

}  // namespace invoicing
