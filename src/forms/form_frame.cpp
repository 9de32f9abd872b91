#include "forms/internal/form_frame.h"

#include <algorithm>
#include <array>
#include <optional>

#include "caseops/caseops.h"
#include "forms/internal/insurer_pick.h"
#include "forms/internal/row_layout.h"
#include "forms/internal/working_values.h"
#include "invoiceprint/invoiceprint.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_frame.h"
#include "print/screen_questions.h"
#include "rt/console/field_editor.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "shell/firm.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace forms {

namespace {

using print::Sage;

// The frame's own working values; each run declares them with the form's.
constexpr std::array kFrameValues = {"schdat", "auf",      "nr",   "zei",    "antw",   "anz",  "eanz",    "nP",
                                     "kenn",   "nrverskz", "such", "aname1", "aname2", "astr", "aplz_ort"};
constexpr std::array kFirmValues = {"zunter1", "zunter2", "zbeststr", "zbestort", "zbestkto", "zbestblz", "zbestbank"};
constexpr std::array kFirmFields = {"UNTER1", "UNTER2", "BESTSTR", "BESTORT", "BESTKTO", "BESTBLZ", "BESTBANK"};

rt::console::Console& console() { return rt::console::console(); }

// In an area of its own, so that no table of the caller is closed.
void readFirmData() {
  rt::db::SelectScope area(rt::db::freeArea());
  tables::DBaufmachen("mwstdat", "", "S");
  rt::db::WorkArea& settings = rt::db::current();
  for (std::size_t i = 0; i < kFirmValues.size(); ++i) assign(kFirmValues[i], settings.get(kFirmFields[i]));
  settings.close();
}

// False when the user left. The caller's number is sought once; a number the
// case table does not hold brings the empty prompt.
bool findCase(const FormSpec& form, std::string_view callersCase) {
  std::string number(callersCase);
  for (;;) {
    assign("auf", number.empty() ? blanks(6) : number);
    number.clear();
    console().clear();
    print::BILD();
    Sage(2, 2, form.headBlanks);
    Sage(2, 9, form.title);
    print::showDateAndTime();
    if (caseops::askOrderNumber().starts_with("!")) return false;
    rt::db::select(tables::kCaseArea);
    if (rt::db::current().seek(rt::Value(text("auf")))) return true;
    Sage(12, 19, "Auftrags-Nr nicht vorhanden");
    rt::console::pause(console(), "                   Weiter mit ENTER ...", rt::console::Coming::OnItsOwn);
  }
}

// An entry line as it stands on the screen: its label's column, its field's
// and the field's room.
struct Placed {
  const EntryLine* line;
  int column;
  int field;
  int width = 0;
};

int valueWidth(const EntryLine& line) {
  if (line.value.empty()) return 0;
  return static_cast<int>(rt::console::fieldText(rt::memvars().get(line.value), {}).size());
}

// The lines of one screen laid out so that each stands a blank apart from the
// one before it on its row, whatever the case and the firm put into them: the
// lines of one column move right together as far as the longest text before
// them needs. A field keeps the room up to the next line of its row, or up
// to the screen's edge, where a longer text ends at a word.
std::vector<Placed> layOut(const std::vector<const EntryLine*>& lines) {
  std::vector<Placed> placed;
  for (const EntryLine* line : lines) {
    const int field = line->label.empty() ? line->column : line->column + static_cast<int>(line->label.size()) + 1;
    placed.push_back({line, line->column, field});
  }
  const auto endBefore = [&placed](const Placed& one) {
    int end = -1;
    for (const Placed& other : placed)
      if (other.line->row == one.line->row && other.line->column < one.line->column)
        end = std::max(end, other.field + valueWidth(*other.line) - 1);
    return end;
  };
  std::vector<int> columns;
  for (const EntryLine* line : lines) columns.push_back(line->column);
  std::ranges::sort(columns);
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  for (const int column : columns) {
    int shift = 0;
    for (const Placed& one : placed)
      if (one.line->column == column) shift = std::max(shift, endBefore(one) + 2 - one.column);
    for (Placed& one : placed)
      if (one.line->column == column) {
        one.column += shift;
        one.field += shift;
      }
  }
  for (Placed& one : placed) {
    int next = rt::console::kColumns + 1;
    for (const Placed& other : placed)
      if (other.line->row == one.line->row && other.column > one.column) next = std::min(next, other.column);
    one.width = std::max(1, next - 1 - one.field);
  }
  return placed;
}

void show(const Placed& placed) {
  const EntryLine& line = *placed.line;
  if (!line.label.empty()) Sage(line.row, placed.column, line.label);
  if (line.value.empty()) return;
  const rt::Value& value = rt::memvars().get(line.value);
  // A field of no width takes nothing: the read passes over it.
  if (value.isText() && value.text().empty()) return;
  if (line.shownOnly) return Sage(line.row, placed.field, value);
  console().addField({line.row, placed.field, rt::console::bindNamedValue(line.value), {}, placed.width});
}

void editValues(const FormSpec& form) {
  const int reads = std::ranges::max(form.lines, {}, &EntryLine::read).read;
  for (int read = 1; read <= reads; ++read) {
    if (read > 1 && form.betweenReads) form.betweenReads();
    if (form.pagePerRead) console().clear();
    // The lines the screen shows, this read's and, on a shared screen, the others.
    std::vector<const EntryLine*> shown;
    for (const EntryLine& line : form.lines)
      if (line.read == read || !form.pagePerRead) shown.push_back(&line);
    for (const Placed& placed : layOut(shown))
      if (placed.line->read == read) show(placed);
    console().read();
  }
}

std::string confirmation(const FormSpec& form) {
  Sage(form.confirmationRow, 5, form.confirmation);
  console().addField(form.confirmationRow, 5 + static_cast<int>(form.confirmation.size()) + 1,
                     rt::console::bindNamedValue("antw"));
  console().read();
  // Answered, the question goes before the fields are edited again.
  Sage(form.confirmationRow, 5, blanks(form.confirmation.size() + 2));
  return text("antw");
}

// One row of a side as the paper shows it, its values in the side's order.
void putRow(const Side& values) {
  std::vector<RowValue> row;
  for (const PrintedValue& printed : values) {
    PartedText shown = withoutEmptyParts(print::valueText(printed.value()), printed.parts);
    row.push_back({printed.column, printed.columns, std::move(shown.text), std::move(shown.parts)});
  }
  const std::vector<RowPlace> places = lineUp(row, print::sageOnPage());
  for (std::size_t n = 0; n < values.size(); ++n)
    Sage(values[n].row, places[n].column, rt::Value(places[n].text), places[n].columns);
}

// The form's sides, each on a sheet of its own; false when the printer was
// not ready and the user gave up.
bool printSides(const FormSpec& form) {
  console().clear();
  if (form.paper == Paper::Form) {
    rt::console::pause(console(), "Bitte Formular einlegen..... weiter mit ENTER...", rt::console::Coming::OnItsOwn);
  } else {
    console().clear(10, 10, 10, rt::console::kLastColumn);
    rt::console::pause(console(),
                       form.paper == Paper::Letterhead ? "Bitte BRIEFPAPIER in den Drucker einlegen ...ENTER"
                                                       : "Bitte Papier in den Drucker einlegen ...ENTER",
                       rt::console::Coming::OnItsOwn);
  }
  assign("nP", 2);
  // On the page printer the installation's letterhead picture is the letterhead paper.
  const std::string letterhead = form.paper == Paper::Letterhead && print::pagePrinterSelected()
                                     ? invoiceprint::installationLetterhead()
                                     : std::string();
  if (!letterhead.empty()) {
    print::setLetterhead(letterhead);
    print::Drucker_anW(2);
  } else if (!print::Drucker_an(2)) {
    return false;
  }
  rt::db::select(tables::kCaseArea);
  // The line printer cannot go back up: a side goes out row by row.
  const auto put = [](Side values) {
    std::ranges::stable_sort(values, {}, &PrintedValue::row);
    for (auto first = values.begin(); first != values.end();) {
      const auto last =
          std::ranges::find_if(first, values.end(), [&](const PrintedValue& v) { return v.row != first->row; });
      putRow(Side(first, last));
      first = last;
    }
  };
  for (std::size_t side = 0; side < form.sides.size(); ++side) {
    if (side > 0) {
      if (form.clearBeforeTurnOver) console().clear();
      rt::console::pause(console(), form.turnOver, rt::console::Coming::OnItsOwn);
    }
    Side values = form.sides[side];
    if (side == 0 && letterhead.empty() && form.addressAt.row > 0)
      shell::printSender(form.addressAt.row, form.addressAt.column);
    put(std::move(values));
    print::NeueSeite();
  }
  print::Drucker_aus();
  return true;
}

// False when the printer was not ready or failed and the user gave up.
bool printCopy(const FormSpec& form) {
  bool givenUp = false;
  const bool printed = print::printRetrying([&] { givenUp = !printSides(form); });
  return printed && !givenUp;
}

// The caller's case area goes back to the case it showed, which a number
// not found there has moved it off.
void end(bool clearScreen, std::optional<rt::db::RecNo> callersCase) {
  if (clearScreen) console().clear();
  if (callersCase) {
    rt::db::select(tables::kCaseArea);
    rt::db::current().goTo(*callersCase);
    return;
  }
  rt::db::closeAll();
  rt::memvars().releaseAll();
}

}  // namespace

EntryLine Labels::operator()(int row, std::string_view label, std::string value, int read) const {
  return {row, column, rt::padRight(label, width), std::move(value), read};
}

PrintedValue at(int row, int column, std::string name, Parts parts) {
  return {row, column, [name] { return rt::memvars().get(name); }, 0, std::move(parts)};
}

// Its trailing blanks would make it narrower for nothing.
PrintedValue inColumns(int row, int column, std::string name, int columns, Parts parts) {
  return {row, column, [name] { return rt::Value(rt::trimRight(text(name))); }, columns, std::move(parts)};
}

std::vector<EntryLine> insurerLines(int firstRow) {
  const std::string blankLabel = blanks(17);
  return {{firstRow, 5, "Adr-Kennz.       ", "kenn"},
          {firstRow + 1, 5, "Versicherung     ", "aname1"},
          {firstRow + 2, 5, blankLabel, "aname2"},
          {firstRow + 3, 5, blankLabel, "astr"},
          {firstRow + 4, 5, "Ort              ", "aplz_ort"}};
}

void runForm(const FormSpec& form, std::string_view callersCase) {
  std::optional<rt::db::RecNo> shown;
  if (!callersCase.empty()) shown = rt::db::area(tables::kCaseArea).recNo();
  rt::Memvars::PrivateScope values(rt::memvars());
  for (const char* name : kFrameValues) values.declare(name);
  for (const char* name : kFirmValues) values.declare(name);
  for (const EntryLine& line : form.lines)
    if (!line.value.empty()) values.declare(line.value);

  if (form.firmData) readFirmData();
  if (!shown) {
    assign("schdat", form.mask);
    tables::DATEI();
  }
  if (!findCase(form, callersCase)) return end(true, shown);
  console().clear();
  if (form.pick == InsurerPick::None) {
    assign("antw", " ");
  } else {
    assign("kenn", blanks(5));
  }
  if (form.pick != InsurerPick::SetAnew) form.presets();
  for (;;) {
    if (form.pick != InsurerPick::None) {
      if (!pickInsurer()) return end(true, shown);
      if (form.pick == InsurerPick::SetAnew) form.presets();
    }
    editValues(form);
    const std::string answer = confirmation(form);
    if (answer == "a") return end(true, shown);
    if (answer == "j") break;
  }
  if (!printCopy(form)) return end(true, shown);
  end(form.paper == Paper::Form, shown);
}

}  // namespace forms
