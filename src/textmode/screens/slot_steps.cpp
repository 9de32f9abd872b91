/*
 * Finds, fills, shows and empties the insurer letter slots of a case. Step 1 asks for a case
 * number until the case is found or "!" is typed; step 2 runs a pass of address key, address,
 * defaults and mask, and stores afterwards; step 3 shows the slot and carries out a deletion
 * itself. Satzsperren is given no area, so after a detour to the address table the insurance lines
 * are selected again before locking. The case table must stand on the slot's case, whose name goes
 * into the booking text.
 */
#include <algorithm>
#include <string>

#include "caseops/caseops.h"
#include "exchange/exchange.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_frame.h"
#include "rt/console/keyboard.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/joined_parts.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"
#include "textmode/frames/frames.h"
#include "textmode/screens/internal/step_kit.h"
#include "textmode/screens/screens.h"
#include "textmode/screens/value_names.h"

namespace screens {

using namespace rt::literals;
using print::Sage;

namespace {

rt::db::WorkArea& slotTable() { return rt::db::area(tables::kInsuranceLineArea); }
rt::db::WorkArea& addresses() { return rt::db::area(tables::kAddressArea); }

// The first column right of the case number and its echo.
constexpr int kHeaderLeft = 27;
constexpr const char* kAddressFields[] = {"name1", "name2", "strasse", "plz_ort", "abrname"};

// The slot below its key row, as step 2 reads it and step 3 shows it.
Mask slotMask() {
  const std::string blanks(14, ' ');
  Mask mask = {
      {7, 5, "Name          ", "name1"},     {8, 5, blanks, "name2"},
      {9, 5, "Strasse       ", "strasse"},   {10, 5, "Plz/Ort       ", "plz_ort"},
      {11, 5, "Name in Abrech", "abrname"},  {12, 5, "Einschreiben=x", "einschr"},
      {12, 23, "Auftrg./Besth.", "kennzab"}, {13, 5, "Tages-Datum   ", "erf_datum"},
      {14, 5, "indiv. Text   ", "ueb1"},     {15, 5, blanks, "ueb2"},
      {16, 5, "Anlagen-Texte ", "anl1"},
  };
  // anl1 is on row 16, so anl2 to anl5 fall on rows 17 to 20, just above the amounts on row 21.
  for (int line = 2; line <= 5; ++line) mask.push_back({15 + line, 5, blanks, "anl" + std::to_string(line)});
  addPair(mask, 21, "Police-Betrag ", var::p_b_g, 31, 46, 10);
  addPair(mask, 22, "bez. Betrag   ", var::b_b_g, 31, 46, 10);
  mask.push_back({23, 5, "bezahlt am    ", "bez_am"});
  return mask;
}

void showSlotNumber() { Sage(5, 27, "Zeile: " + slotTable().get("bb").text()); }

std::string addressKey() { return print::textValue(var::nrverskz, "     "); }

// Asks until the key no longer begins with a blank; the blank set first gets the loop started.
// Typing h alone opens the address search, after which the key is blanked so that the loop asks
// again, offering the key the slot then holds.
void askAddressKey() {
  rt::Memvars& values = rt::memvars();
  // The function key types five places here to fill this field, and gets a six-place text at the
  // end.
  rt::console::setFunctionKey(2, "h    ");
  values.set(var::nrverskz, " ");
  while (addressKey().starts_with(" ")) {
    values.set(var::nrverskz, slotTable().get("verskz"));
    // Columns past 39 are spared, because step 1 writes the date of the case there on this row.
    print::clearInBody(6, 0, 39);
    Sage(6, 5, "Vers-Kennz    ");
    rt::console::console().addField(6, 20, rt::console::bindNamedValue(std::string(var::nrverskz)));
    rt::console::console().read();
    values.set(var::nrverskz, rt::upper(addressKey()));
    if (addressKey() == "H    ") {
      searchAddresses(8, {10, 21, 5, true});
      rt::db::select(tables::kInsuranceLineArea);
      values.set(var::nrverskz, "     ");
    }
  }
  rt::console::setFunctionKey(2, "h     ");
  clearFrom(7, 5);
}

// A changed key takes the address over; the group tells the enclosures of a
// new slot. False when the slot was deleted at another station meanwhile.
bool takeAddress(std::string& group) {
  const std::string typed = addressKey();
  // With the key unchanged the slot keeps its address, including changes made by hand, and group
  // stays as it was.
  if (typed == slotTable().get("verskz").text()) return true;
  rt::db::select(tables::kAddressArea);
  const bool found = addresses().seek(rt::Value(typed));
  group = found ? addresses().get("gruppe").text() : std::string();
  rt::db::select(tables::kInsuranceLineArea);
  if (!tables::Satzsperren()) return false;
  slotTable().put("verskz", typed);
  // An unknown key is kept, while the address fields are blanked for typing in.
  for (const char* field : kAddressFields) slotTable().put(field, found ? addresses().get(field) : rt::Value(""));
  tables::Satzentsperren();
  return true;
}

void setDefaults(const std::string& group) {
  rt::db::WorkArea& slot = slotTable();
  if (creating()) {
    slot.put("erf_datum", rt::today());
    slot.put("bb", print::textValue(var::cZeile, " "));
    const bool healthInsurer = group.starts_with("KK");
    slot.put("anl1", "1 Vollmacht");
    slot.put("anl2", "1 Sterbeurkunde");
    slot.put("anl3", healthInsurer ? "1 Rechnung" : "1 Versicherungsschein");
    slot.put("anl4", healthInsurer ? "1 Krankenschein-Heft" : "1 Kopie Kontoauszug");
    if (healthInsurer) slot.put("anl5", "1 Kopie des Rentenbescheids");
  }
  // These three are set for a change too, replacing what the slot held before the mask is read.
  slot.put("kennzab", "B");
  slot.put("ueb1", std::string("Bei Überweisungen bitten wir um Angabe dieser"_cp850));
  slot.put("ueb2",
           "Buchungs-Nr. : " + rt::trimRight(rt::db::area(tables::kCaseArea).get("name").text()) + " " + key() + ".");
}

}  // namespace

void UPVV1() {
  clearFrom(5, 0);
  for (;;) {
    if (caseops::askRecordNumber(5, 5, var::zznr).starts_with("!")) return;
    clearFrom(7, 0);
    rt::db::select(tables::kInsuranceLineArea);
    // The result is not looked at, since a case may have no slot yet; the case table alone decides
    // whether the number is accepted.
    slotTable().seek(rt::Value(key()));
    rt::db::select(tables::kCaseArea);
    rt::db::WorkArea& cases = rt::db::current();
    // What an earlier number left there goes first.
    for (const int row : {5, 6}) print::clearInBody(row, kHeaderLeft, 79);
    if (cases.seek(rt::Value(key()))) {
      // A long name starts further left, after the number, so that it ends inside the frame.
      print::writeInBody(5, 42, kHeaderLeft,
                         "Name     " + rt::joinedParts(" ", {cases.get("vorname").text(), cases.get("name").text()}));
      Sage(6, 42, "Best-Dat ");
      Sage(6, 51, cases.get("beerd_dat"));
      rt::db::select(tables::kInsuranceLineArea);
      return;
    }
    Sage(5, 40, "Auftrags-Nr " + key() + " nicht vorhanden");
    setKey(std::string(6, ' '));
  }
}

void UPVV2() {
  rt::db::select(tables::kInsuranceLineArea);
  const rt::db::RecNo record = slotTable().recNo();
  // The image has to be taken before the pass, which already writes to the slot; store hands it to
  // Trckng as the state before the change.
  exchange::RecordImage before = exchange::SatzGet(tables::kInsuranceLineArea, record);
  // Kept outside the pass: when a pair error repeats it, takeAddress finds the key unchanged and
  // returns early, and setDefaults still needs the group found the first time.
  std::string group;
  Entry entry;
  entry.pass = [&] {
    askAddressKey();
    if (!takeAddress(group)) return;
    rt::db::select(tables::kInsuranceLineArea);
    if (!tables::Satzsperren()) return;
    setDefaults(group);
    showSlotNumber();
    readMask(slotMask(), slotTable());
  };
  entry.pairCheck = frames::EURO4;
  entry.store = [&] {
    // The lock is asked for again here; without it the slot's number is not written and no change
    // is recorded.
    if (!tables::Satzsperren()) return;
    const double number = numberIn(key());
    static_cast<void>(tables::storeWhole("Versicherung zu Auftrag " + rt::trim(rt::formatNumber(number, 6, 0)), [&] {
      slotTable().put("auftrnr", number);
      slotTable().put("einschr", rt::upper(slotTable().get("einschr").text()));
      slotTable().put("kennzab", rt::upper(slotTable().get("kennzab").text()));
      tables::Satzentsperren();
      exchange::Trckng(tables::kInsuranceLineArea, record, before);
      return true;
    }));
    rt::db::select(tables::kInsuranceLineArea);
  };
  runEntry(entry);
}

void UPVV3() {
  rt::db::select(tables::kInsuranceLineArea);
  rt::db::WorkArea& slot = slotTable();
  showSlotNumber();
  Mask mask = slotMask();
  // slotMask leaves the key out, since step 2 reads it through askAddressKey.
  mask.insert(mask.begin(), {6, 5, "Vers-Kennz    ", "verskz"});
  showMask(mask, slot);
  const char typed = askChangeOrDelete(24, false);
  if (!deleting() || (typed != 'j' && typed != 'J')) return;
  // A deleted slot is emptied, so that it keeps its number in the case's sequence.
  rt::db::select(tables::kAddressArea);
  const bool found = addresses().seek(rt::Value("LEER"));
  rt::db::select(tables::kInsuranceLineArea);
  if (!tables::Satzsperren()) return;
  slot.put("erf_datum", rt::today());
  // The slot takes over the address record LEER, or blanks if there is none. Enclosures and letter
  // texts stay, and the record is not marked deleted.
  slot.put("verskz", found ? addresses().get("verskz") : rt::Value(""));
  for (const char* field : kAddressFields) slot.put(field, found ? addresses().get(field) : rt::Value(""));
  for (const char* field : {"pol_betrag", "pol_betreu", "bez_betrag", "bez_betreu"}) slot.put(field, 0);
  tables::Satzentsperren();
}

}  // namespace screens
