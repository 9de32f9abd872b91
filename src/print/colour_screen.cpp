/*
 * Shows six stored colours, lets the user retype them and, once confirmed, writes them to the
 * settings record and to the console. The typed values live in a separate vector that passes from
 * editColours() to applyColours(), so that leaving without confirming changes neither. The
 * position in the list of lines ties together label, table field, typed colour and the variables
 * k1 to k6.
 */
#include "print/colour_screen.h"

#include <array>
#include <string>
#include <vector>

#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_frame.h"
#include "print/screen_questions.h"
#include "print/value_names.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "tables/tables.h"

namespace print {

using namespace rt::literals;

namespace {

constexpr int kValueColumn = 36;

std::vector<EntryLine> colourLines() {
  std::vector<EntryLine> lines = {
      {6, "Kommentare", "kto1"},
      {7, "Hintergrund", "kto2"},
      {8, "Aktuelle Eingabe", "kto3"},
      {9, "Aktueller Eingabe Hintergrund", "kto4"},
      {10, "Alle Eingabe Felder/Schrift", "kto5"},
      {11, "Alle Eingabe Felder/Hintergr.", "kto6"},
  };
  // Labels start in column 5, so padding them to 31 characters fills the row right up to the value
  // column 36.
  for (EntryLine& line : lines) line.label = rt::padRight(line.label, kValueColumn - 5);
  return lines;
}

void showKey() {
  const std::array<std::string_view, 6> key = {
      "Schwarz = N      Blau    = B  ", "Grün    = G      Cyan    = BG "_cp850, "Rot     = R      Magenta = RB ",
      "Braun   = GR     Weiss   = W  ", "Grau    = N+     Gelb    = GR+",       "Hellweiß= W+     Hellblau= B+ "_cp850,
  };
  for (std::size_t i = 0; i < key.size(); ++i) Sage(15 + static_cast<int>(i), 5, std::string(key[i]));
}

// The typed colours stay apart from the record until they are confirmed.
void editColours(const std::vector<EntryLine>& lines, std::vector<rt::Value>& colours) {
  rt::console::Console& console = rt::console::console();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Sage(lines[i].row, 5, lines[i].label);
    rt::Value& colour = colours[i];
    // The field refers to the element of `colours` itself, so the vector must not grow or shrink
    // before read() is done.
    console.addField(lines[i].row, kValueColumn,
                     {[&colour] { return colour; }, [&colour](const rt::Value& v) { colour = v; }});
  }
  console.read();
}

// Stores the colours in capital letters and makes them the console's.
void applyColours(rt::db::WorkArea& area, const std::vector<EntryLine>& lines, const std::vector<rt::Value>& colours) {
  std::array<std::string, 6> letters;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The table gets the text as the field held it; the variables and the colour string get it
    // without blanks.
    std::string stored = rt::upper(colours[i].text());
    area.put(lines[i].field, stored);
    letters[i] = rt::trim(stored);
    setValue("k" + std::to_string(i + 1), letters[i]);
  }
  area.commit();
  // Three pairs of foreground and background: W, B, GR+, B, N, W give "W/B,GR+/B,,,N/W". The
  // commas between the second and third pair leave two positions empty.
  std::string colourString =
      letters[0] + "/" + letters[1] + "," + letters[2] + "/" + letters[3] + ",,," + letters[4] + "/" + letters[5];
  setValue(var::cFarbe, colourString);
  rt::console::console().setColour(colourString);
}

}  // namespace

void FARBEN() {
  tables::DBaufmachen("mwstdat", "", "S");
  rt::db::WorkArea& area = rt::db::current();
  rt::console::console().clear();
  BILD();
  Sage(2, 2, "  ");
  Sage(2, 9, std::string("Ändern Farben"_cp850));
  showDateAndTime();
  std::vector<EntryLine> lines = colourLines();
  showLines(lines, area);
  showKey();
  // The record is locked only after a "j", and before its colours are copied for editing.
  if (askToChange(13, "jna") == 'j' && tables::Satzsperren()) {
    std::vector<rt::Value> colours;
    for (const EntryLine& line : lines) colours.push_back(area.get(line.field));
    char answer;
    // An "n" goes round again with the colours typed so far, not the stored ones; any answer but
    // "j" after that stores nothing.
    do {
      editColours(lines, colours);
      answer = askConfirmation(13, "jna");
    } while (answer == 'n');
    if (answer == 'j') applyColours(area, lines, colours);
  }
  endScreen();
}

}  // namespace print
