/*
 * Prompts for an address key until a seek finds it or the user gives up, and hands the address on
 * through named working values. A detour lists addresses by a part of their name; it picks none,
 * so the key is still typed at the same prompt, with the hits left on the screen below it.
 */
#include "forms/internal/insurer_pick.h"

#include <string>

#include "caseops/screen_lines.h"
#include "forms/internal/working_values.h"
#include "print/print_state.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "tables/work_areas.h"

namespace forms {

namespace {

using print::Sage;

constexpr int kFirstListRow = 10;
constexpr int kLastListRow = 21;

// Twelve lines a page. The row moves on once more when the search runs past
// the last address, so a full last page still waits before the key prompt.
void letterSearch() {
  rt::console::Console& console = rt::console::console();
  assign("such", blanks(5));
  console.clear(8, 0, rt::console::kLastRow, rt::console::kLastColumn);
  Sage(8, 5, "Buchstaben-Folge   : ");
  console.addField(8, 27, rt::console::bindNamedValue("such"));
  console.read();
  rt::db::select(tables::kAddressArea);
  rt::db::WorkArea& addresses = rt::db::current();
  // The search condition holds this string by reference, so it must live until the loop below
  // ends.
  const std::string such = rt::trimRight(text("such"));
  assign("such", such);
  // Blanks alone find every address.
  addresses.locate([&] { return addresses.get("NAME1").text().find(such) != std::string::npos; });
  int zae = kFirstListRow;
  Sage(zae, 5, caseops::addressListLine(addresses));
  while (!addresses.eof()) {
    addresses.continueLocate();
    // A thirteenth row would be 22: the list waits, clears from row 10 down and goes on there, the
    // search entry in row 8 staying.
    if (++zae > kLastListRow) {
      rt::console::pause(console, "     Weiter mit ENTER ...");
      console.clear(kFirstListRow, 0, rt::console::kLastRow, rt::console::kLastColumn);
      zae = kFirstListRow;
    }
    // A hit whose key is five blanks is not shown, but its row stays empty, as zae has already
    // moved.
    if (addresses.get("VERSKZ").text() != blanks(5)) Sage(zae, 5, caseops::addressListLine(addresses));
  }
}

}  // namespace

bool pickInsurer() {
  rt::console::Console& console = rt::console::console();
  // Asked again after the entry screen, the prompt must not stand over its rows.
  console.clear();
  for (;;) {
    rt::db::select(tables::kAddressArea);
    rt::db::WorkArea& addresses = rt::db::current();
    Sage(5, 5, "Bitte Adr-Kennzeichen eingeben : ");
    console.addField(5, 39, rt::console::bindNamedValue("kenn"));
    console.read();
    assign("kenn", rt::upper(text("kenn")));
    assign("nrverskz", text("kenn"));
    // Four blanks must follow the H, so that a key like "HAN01" goes on to the seek.
    if (text("nrverskz").starts_with("H    ")) {
      letterSearch();
      assign("nrverskz", blanks(5));
      continue;
    }
    // Leaves the address area selected and the values aname1 to aplz_ort as they were.
    if (text("kenn").starts_with("!")) return false;
    if (addresses.seek(rt::Value(text("kenn")))) {
      assign("aname1", addresses.get("NAME1"));
      assign("aname2", addresses.get("NAME2"));
      assign("astr", addresses.get("STRASSE"));
      assign("aplz_ort", addresses.get("PLZ_ORT"));
      rt::db::select(tables::kCaseArea);
      assign("antw", " ");
      console.clear();
      return true;
    }
    console.clear();
    Sage(12, 19, "Adr-Kennzeichen nicht vorhanden");
    rt::console::pause(console, "                   Weiter mit ENTER ...", rt::console::Coming::OnItsOwn);
    assign("kenn", blanks(5));
  }
}

}  // namespace forms
