/*
 * Prints the letter that claims a payment from an insurer, and the envelopes for it. LetterCodes
 * reads the printer's font commands and currentCase collects the case's fields as text;
 * placeLetter needs both. It gathers everything as items with row and column, sorts them and only
 * then prints, because paper in a line printer moves one way. printEnvelopes runs as a print job
 * of its own in the other orientation and works on copied addresses, so it does not depend on
 * where the tables stand.
 */
#include "insurance/internal/claim_letter.h"

#include <algorithm>
#include <functional>

#include "invoiceprint/invoiceprint.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/printer_commands.h"
#include "print/rows_on_sheet.h"
#include "rt/core/collation.h"
#include "rt/core/joined_parts.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "shell/firm.h"
#include "tables/work_areas.h"

namespace insurance {

namespace {

using rt::Value;
using rt::db::WorkArea;

constexpr char kEsc = '\x1b';
constexpr int kCommandsArea = 9;
constexpr int kAddressColumn = 8;
constexpr int kContactColumn = 39;
// The deceased's name stands this many columns left of the envelope's address.
constexpr int kDeceasedIndent = 40;

// The value is a function and is called only when its turn to print comes. Font changes made in
// value or after therefore take effect in printing order, not in the order the items were added.
struct Item {
  int row;
  int column;
  std::function<Value()> value;
  std::function<void()> after;
};

std::string trimmed(const std::string& text) { return rt::trim(text); }

std::string text(const WorkArea& area, const char* field) { return area.get(field).text(); }

// An empty list takes the special fonts back, as placeLetter does after the bold notice.
void setFonts(std::vector<std::string> fonts) {
  rt::Array names;
  for (std::string& font : fonts) names.emplace_back(std::move(font));
  print::setValue("aFonts", Value::array(std::move(names)));
}

// Each character followed by a blank, two more between postcode and town.
std::string spacedTown(std::string_view town) {
  const std::size_t gap = town.find(' ');
  const auto spaced = [](std::string_view part) {
    std::string out;
    for (char c : part) out += std::string{c, ' '};
    return out;
  };
  // Without a blank there is no postcode to set apart. Otherwise "12345 Kestorf" becomes "1 2 3 4
  // 5 ", two blanks and "K e s t o r f ".
  if (gap == std::string_view::npos) return spaced(town);
  return spaced(town.substr(0, gap)) + "  " + spaced(town.substr(gap + 1));
}

std::vector<Item> addressBlock(const WorkArea& line) {
  const bool registered = text(line, "einschr") == "X";
  // Only the first 30 characters count; a name of blanks takes no row.
  const bool secondName = !rt::trim(text(line, "name2").substr(0, 30)).empty();
  // A registered letter has its mark in row 8, so the address moves down to row 10. With a second
  // name it then fills rows 10, 11 and 12, and the town follows in row 14 after a free row.
  int row = registered ? 10 : 8;
  std::vector<Item> items;
  const auto add = [&](int at, const char* field) {
    // The line is held by reference, so it must stay on its record until the items are printed;
    // placeLetter does that before it returns.
    items.push_back({at, kAddressColumn, [&line, field] { return line.get(field); }, {}});
  };
  if (registered) items.push_back({8, kAddressColumn, [] { return Value("EINSCHREIBEN"); }, {}});
  add(row++, "name1");
  if (secondName) add(row++, "name2");
  add(row++, "strasse");
  add(row + 1, "plz_ort");
  return items;
}

}  // namespace

LetterCodes::LetterCodes(bool keepGeometry) : scope_(rt::memvars()) {
  // The printer kind is written back in upper case, with HP when none is set, because
  // printEnvelopes compares it exactly.
  const std::string kind = rt::upper(print::textValue("cDrucker", "HP"));
  print::setValue("cDrucker", Value(kind));
  // Reading the printer commands can change the page geometry, so it is noted beforehand and put
  // back when the caller wants to keep it.
  const print::Geometry kept = print::geometry();
  rt::db::SelectScope commands(kCommandsArea);
  const print::PrinterCommands read =
      print::readPrinterCommands(kind.starts_with("EP") ? print::PrinterKind::Epson : print::PrinterKind::Hp);
  if (keepGeometry) print::setGeometry(kept);
  scope_.declare("z12p", Value(read.fontSlots[1]));
  scope_.declare("z14p", Value(read.fontSlots[2]));
  scope_.declare("znorm", Value(read.fontSlots[0]));
  // The variables above hold the bare command, while these two members begin with the escape
  // character.
  bold_ = std::string{kEsc} + read.fontSlots[1];
  normal_ = std::string{kEsc} + read.fontSlots[0];
}

shell::OfficeFooter officeFooter(double caseNumber) {
  // At a width of six, key[2] is the thousands digit and key[3] the hundreds digit. Order 123500
  // has 3 and 5 and gets the second footer; 123499 has 3 and 4 and falls through to the last one.
  const std::string key = rt::formatNumber(caseNumber, 6, 0);
  const char third = key[2];
  const char fourth = key[3];
  const std::array<shell::OfficeFooter, 4> footers = shell::officeFooters();
  if (third == '2') return footers[0];
  if ((third == '3' && fourth >= '5') || third == '4') return footers[1];
  if (third == '5' || third == '6') return footers[2];
  return footers[3];
}

// Reads the record the case area stands on, so the caller has to position it first. The values are
// listed in the order of LetterCase's members, and a new member needs its value at the same place.
LetterCase currentCase() {
  const WorkArea& cases = rt::db::area(tables::kCaseArea);
  const auto field = [&cases](const char* name) { return cases.get(name).text(); };
  return {field("vorname"),
          field("name"),
          field("todesurs"),
          field("ansp_bez"),
          field("ansp_anr"),
          field("ansp_vname"),
          field("ansp_name"),
          field("ansp_str"),
          field("ansp_ort"),
          field("ansp_bankv"),
          field("ansp_blz"),
          field("ansp_kto"),
          rt::formatNumber(cases.get("auftrnr").num(), 6, 0)};
}

void placeLetter(const WorkArea& line, const LetterCase& c, const LetterCodes& codes, LetterStyle style) {
  const bool byBank = text(line, "kennzab") == "A";
  const bool page = print::pagePrinterSelected();
  const bool printerPort = page || print::firstPortSelected();
  const bool textMode = style == LetterStyle::TextMode;
  const std::string deceased = rt::joinedParts(" ", {c.vorname, c.name});
  // Keeps its own copy of the text, so a temporary string can be passed.
  const auto fixed = [](std::string value) { return [value] { return Value(value); }; };

  std::vector<Item> items = addressBlock(line);
  items.push_back({12, 55, [&line] { return line.get("erf_datum"); }, {}});
  items.push_back({17, 14, fixed(deceased), {}});
  items.push_back({17, 55, fixed(c.number), {}});
  items.push_back({26, 46, fixed(trimmed(c.name) + " / " + c.number), {}});
  items.push_back({29, 17, fixed(c.todesurs), {}});
  // These fields take rows 32 to 36 on the left, beside the contact in the same rows on the right.
  // That is why the sorting below also looks at the column.
  for (int n = 1; n <= 5; ++n) {
    const std::string field = "anl" + std::to_string(n);
    items.push_back({31 + n, 7, [&line, field] { return line.get(field); }, {}});
  }
  items.push_back({32, kContactColumn, fixed(c.ansp_bez), {}});
  items.push_back({33, kContactColumn, fixed(c.ansp_anr), {}});
  items.push_back({34, kContactColumn, fixed(rt::joinedParts(" ", {c.ansp_vname, c.ansp_name})), {}});
  items.push_back({35, kContactColumn, fixed(c.ansp_str), {}});
  items.push_back({36, kContactColumn, fixed(c.ansp_ort), {}});
  // Bank details and the notice about cheques share the same rows, so a letter has one or the
  // other, or neither.
  if (byBank) {
    items.push_back({37, kContactColumn, fixed("Bankverbindung:"), {}});
    items.push_back({38, kContactColumn, fixed(c.ansp_bankv), {}});
    items.push_back({39, kContactColumn, fixed("BLZ:  " + c.ansp_blz), {}});
    items.push_back({40, kContactColumn, fixed("KTO:  " + c.ansp_kto), {}});
  } else if (printerPort || textMode) {
    // Bold: framed by the control strings on a line printer, in the bold
    // font on the page, back to the normal font after the last line.
    const std::pair<int, std::string> notice[] = {
        {38, "S C H E C K S  senden Sie  B I T T E"},
        {39, "N U R an unsere H A U P T-Anschrift:"},
        {41, std::string(10, ' ') + shell::firmStreet()},
        {43, spacedTown(shell::firmTown())},
    };
    for (const auto& [row, words] : notice) {
      items.push_back({row,
                       kContactColumn,
                       [&codes, page, words] {
                         if (!page)
                           return Value(invoiceprint::Z1214(codes.bold()) + words +
                                        invoiceprint::Z1214(codes.normal()));
                         setFonts({"12.Courier New Fett"});
                         return Value(words);
                       },
                       {}});
    }
    // Hangs on the last line of the notice and has to be set before the next item is added, since
    // back() would then be another one. In text mode the normal font returns through the item in
    // row 44 instead.
    items.back().after = [textMode] {
      if (!textMode) setFonts({});
    };
    if (textMode) items.push_back({44, 10, [&codes] { return Value(invoiceprint::Z1214(codes.normal())); }, {}});
  }
  if (byBank || printerPort || textMode) {
    // The normal font is set before the name in a bank letter or on a line printer, but not in
    // text mode, where row 44 has done it.
    const bool prefixed = !textMode && (byBank || !page);
    items.push_back({47,
                     35,
                     [&codes, prefixed, deceased] {
                       return Value((prefixed ? invoiceprint::Z1214(codes.normal()) : std::string()) + deceased);
                     },
                     {}});
  }
  const shell::OfficeFooter footer = officeFooter(line.get("auftrnr").num());
  items.push_back({61, 7, fixed(footer.address), {}});
  items.push_back({62, 7, fixed(footer.telephone), {}});

  // A line printer cannot go back up: a row above the current one is a new sheet.
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
  // After sorting, the last item has the largest row, 62 from the footer, and the sheet has to
  // hold that many.
  const print::RowsOnSheet onSheet(items.back().row);
  for (const Item& item : items) {
    print::Sage(item.row, item.column, item.value());
    if (item.after) item.after();
  }
}

Envelope envelopeOf(const WorkArea& line, const std::string& deceased) {
  // Copied as text, so the table may move on to other lines before the envelopes are printed.
  return {deceased, text(line, "name1"), text(line, "name2"), text(line, "strasse"), text(line, "plz_ort")};
}

void printEnvelopes(const std::vector<Envelope>& envelopes, print::EnvelopePosition position, bool letterStart) {
  // The orientation must be set before the job starts, and both ways out put it back to 1 for the
  // next print.
  print::setValue("nOrientierung", Value(2));
  const bool started = letterStart ? print::Drucker_anW(2) : print::Drucker_an(2);
  if (!started) {
    print::setValue("nOrientierung", Value(1));
    return;
  }
  const bool page = print::pagePrinterSelected();
  const bool turns = !page && print::textValue("cDrucker", "HP") == "HP";
  const int column = static_cast<int>(position.column);
  const auto put = [](int row, int at, const std::string& value) {
    // Positions left of or above the sheet are moved to its edge: an address in column 30 would
    // put the deceased's name in column -10, which becomes 0.
    print::Sage(std::max(row, 0), std::max(at, 0), Value(value));
  };
  // The turning commands are the printer's own: they take no place on the sheet.
  if (turns) print::linePrinter().sendControl(std::string{kEsc} + "&l1O");
  bool first = true;
  for (const Envelope& envelope : envelopes) {
    // On a page printer each envelope after the first needs a new page. A line printer gets none
    // here, since going back up to the first row already starts a new sheet.
    if (!first && page) print::NeueSeite();
    first = false;
    int row = static_cast<int>(position.row);
    put(row, column, envelope.name1);
    // An unused second name is empty or starts with a blank from the field's padding; it takes no
    // row, and the rest moves up by one.
    if (!envelope.name2.empty() && envelope.name2.front() != ' ') put(++row, column, envelope.name2);
    put(++row, column, envelope.strasse);
    put(++row, column - kDeceasedIndent, envelope.deceased);
    put(++row, column, envelope.plz_ort);
  }
  if (!page) {
    // The last sheet has to leave the printer before the orientation is turned back, so the new
    // page comes before the command.
    print::NeueSeite();
    if (turns) print::linePrinter().sendControl(std::string{kEsc} + "&l0O");
  }
  print::setValue("nOrientierung", Value(1));
  print::Drucker_aus();
}

}  // namespace insurance
