/*
 * Asks for, fills and shows a stored letter, whose record lives in the stored-text work area.
 * UPTX1 asks for the letter's name, UPTX2 enters it and UPTX3 displays it; the last two hand
 * letters::TXDR on as the print routine. During entry the addressee key is looked up among the
 * cases or the addresses, and the four lines found are copied into the letter's own record. The
 * lookup changes the selected work area and keeps its key in the variable nrverskz, so the text
 * area has to be selected again before the record is locked and written.
 */
#include <array>
#include <string>

#include "letters/letters.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_frame.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/collation.h"
#include "rt/core/joined_parts.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"
#include "textmode/screens/internal/step_kit.h"
#include "textmode/screens/screens.h"
#include "textmode/screens/value_names.h"

namespace screens {

using print::Sage;

namespace {

rt::db::WorkArea& letter() { return rt::db::area(tables::kStoredTextArea); }

// In the order of the four values askAddressee returns: UPTX2 pairs the two lists by index, so a
// change of order here puts lines into the wrong fields.
constexpr const char* kAddressLines[] = {"n1", "n2", "str", "ort"};
using AddressLines = std::array<rt::Value, 4>;

std::string addressee() { return print::textValue(var::nrverskz, ""); }

// The addressee key until a case or an address has it, and its four lines:
// a number worth more than 1 and less than 999999 is a case, however it is
// aligned; any other entry an address, by its first five characters. A serial
// letter's key keeps the letter's own lines, which hold its range of cases.
AddressLines askAddressee() {
  rt::Memvars& values = rt::memvars();
  rt::console::Console& console = rt::console::console();
  values.set(var::nrverskz, letter().get("adrschl"));
  // The message of a key not found stays while the key is typed anew, and goes with a key found.
  const auto found = [](const AddressLines& lines) {
    print::clearInBody(6, 40, 79);
    return lines;
  };
  for (;;) {
    print::clearInBody(6, 0, 39);
    Sage(6, 5, "Auftr/Adr-Kenn");
    console.addField(6, 20, rt::console::bindNamedValue(std::string(var::nrverskz)));
    console.read();
    const std::string typed = rt::upper(addressee());
    values.set(var::nrverskz, typed);
    // The entry is in capitals by now, so a typed h counts too. The four blanks keep a key that
    // merely begins with H, such as HUBER, out of the search.
    if (typed.starts_with("H    ")) {
      searchAddresses(8, {10, 21, 5, true});
      rt::console::pause(console, "    Weiter mit ENTER ...");
      // The letter's own key replaces the H, so the next round offers a usable key again.
      rt::db::select(tables::kStoredTextArea);
      values.set(var::nrverskz, letter().get("adrschl"));
      continue;
    }
    if (rt::trim(typed).empty()) continue;
    if (letters::serialLetterKey(typed))
      return {letter().get("n1"), letter().get("n2"), letter().get("str"), letter().get("ort")};
    const double number = numberIn(typed);
    // For example, 4711 is sought among the cases, while 1 and 999999 go to the addresses.
    if (number > 1 && number < 999999) {
      rt::db::select(tables::kCaseArea);
      rt::db::WorkArea& cases = rt::db::current();
      if (cases.seek(rt::Value(tables::typedCaseKey(typed))))
        return found({cases.get("ansp_anr"),
                      rt::Value(rt::joinedParts(" ", {cases.get("ansp_vname").text(), cases.get("ansp_name").text()})),
                      cases.get("ansp_str"), cases.get("ansp_ort")});
      Sage(6, 40, "Auftrags-Nr nicht vorhanden");
    } else {
      rt::db::select(tables::kAddressArea);
      rt::db::WorkArea& addresses = rt::db::current();
      if (addresses.seek(rt::Value(typed.substr(0, 5))))
        return found(
            {addresses.get("name1"), addresses.get("name2"), addresses.get("strasse"), addresses.get("plz_ort")});
      Sage(6, 40, "Adress-Kennzeichen nicht vorhanden");
    }
    pause(rt::console::Coming::OnItsOwn);
    // The key that was not found is blanked, so the next round starts with an empty field.
    values.set(var::nrverskz, std::string(6, ' '));
  }
}

// Starts at row 7, below the key that askAddressee keeps in row 6. The blank prompts are 14 wide
// like the others, so the second and third subject fields line up with the first.
Mask letterMask() {
  const std::string blanks(14, ' ');
  return {
      {7, 5, "Name 1        ", "n1"},   {8, 5, "Name 2        ", "n2"},     {9, 5, "Strasse       ", "str"},
      {10, 5, "Plz/Ort       ", "ort"}, {11, 5, "Datum/Zeichen ", "datum"}, {12, 5, "Betr-Zeilen   ", "betrz"},
      {13, 5, blanks, "betrz2"},        {14, 5, blanks, "betrz3"},
  };
}

}  // namespace

void UPTX1() {
  askTextName([](const rt::db::WorkArea& text) {
    return text.get("txname").text() + " " + text.get("adrschl").text() + " " + text.get("betrz").text();
  });
}

void UPTX2() {
  rt::console::Console& console = rt::console::console();
  TextEntry entry;
  entry.questionRow = 16;
  entry.lastRow = 14;
  entry.first = [&] {
    const AddressLines lines = askAddressee();
    clearFrom(7, 5);
    rt::db::select(tables::kStoredTextArea);
    // Without the lock nothing is written and the mask is not opened.
    if (!tables::Satzsperren()) return;
    letter().put("adrschl", addressee());
    for (std::size_t line = 0; line < lines.size(); ++line) letter().put(kAddressLines[line], lines[line]);
    readMask(letterMask(), letter());
  };
  entry.more = [&] {
    console.clear();
    readPlain(textLines(1, 23, 1), letter());
    console.clear();
    showMask(textLines(21, 23, 1), letter());
    readPlain(textLines(24, 33, 4), letter());
  };
  entry.print = letters::TXDR;
  runTextEntry(entry);
}

void UPTX3() {
  rt::db::select(tables::kStoredTextArea);
  const std::string blanks(14, ' ');
  Mask shown = {
      {6, 5, "Adr-Kennz     ", "adrschl"}, {7, 5, "Name 1        ", "n1"},   {8, 5, "Name 2        ", "n2"},
      {9, 5, "Strasse       ", "str"},     {10, 5, "Plz/Ort       ", "ort"}, {11, 5, "Datum         ", "datum"},
      {12, 5, "Betr-Zeile    ", "betrz"},  {13, 5, blanks, "betrz2"},        {14, 5, blanks, "betrz3"},
  };
  for (int line = 1; line <= 3; ++line)
    shown.push_back({14 + line, 5, "Zeile " + std::to_string(line) + "       ", "z" + std::to_string(line)});
  showMask(shown, letter());
  askTextQuestion(letters::TXDR);
}

}  // namespace screens
