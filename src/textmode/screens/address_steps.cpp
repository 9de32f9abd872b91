/*
 * Holds the three steps of the address screen: asking for the key and seeking its record, editing
 * and storing it, and showing it with the question whether to change or delete. The steps pass
 * their state on through the shared key and the current record of the address work area, so that
 * area must stand on the wanted record before UPVERS2 or UPVERS3 runs.
 */
#include <string>

#include "exchange/exchange.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"
#include "textmode/screens/internal/step_kit.h"
#include "textmode/screens/screens.h"
#include "textmode/screens/value_names.h"

namespace screens {

namespace {

rt::db::WorkArea& addresses() { return rt::db::area(tables::kAddressArea); }

// The display's labels are one character longer, the mask's field column its value column.
Mask addressMask(bool display) {
  // Each label has 14 characters, 15 in the display; only "Name in Abrech" gets a dot there
  // instead of a blank.
  const auto label = [display](std::string text, char more = ' ') { return display ? text + more : text; };
  return {
      {6, 5, label("Adress-Gruppe "), "gruppe"},    {7, 5, label("Name          "), "name1"},
      {8, 5, label(std::string(14, ' ')), "name2"}, {9, 5, label("Strasse       "), "strasse"},
      {10, 5, label("Plz / Ort     "), "plz_ort"},  {11, 5, label("Name in Abrech", '.'), "abrname"},
      {12, 5, label("Telefon       "), "tel"},
  };
}

}  // namespace

void UPVERS1() {
  clearFrom(5, 0);
  const KeyRule rule{.prompt = "Adress-Kennz  ",
                     .valid = [](const std::string& nr) { return !rt::trim(nr).empty(); },
                     .lookup =
                         [](const std::string& nr) {
                           // Only an h with four blanks starts the search; a code such as "HA" is
                           // taken as a key.
                           if (nr != "h    " && nr != "H    ") return false;
                           searchAddresses(7, {9, 21, 5, false});
                           return true;
                         },
                     .f2 = "h    "};
  if (!askKey(rule)) return;
  // Put in capitals before the seek, since UPVERS2 stores the codes that way: "cd" finds CD.
  setKey(rt::upper(key()));
  seekKey(key());
}

void UPVERS2() {
  rt::db::WorkArea& address = addresses();
  const rt::db::RecNo record = address.recNo();
  exchange::RecordImage before;
  Entry entry;
  entry.questionRow = 14;
  // The image has to be taken before the mask changes the record, as Trckng needs the old values.
  entry.begin = [&] { before = exchange::SatzGet(tables::kAddressArea, record); };
  entry.pass = [&] { readMask(addressMask(false), address); };
  entry.store = [&] {
    const std::string code = rt::upper(key());
    // Record and tracking go into one store, so that neither stands without the other. Trckng
    // comes last, when the capitals are already in the record.
    static_cast<void>(tables::storeWhole("Adresse " + rt::trim(code), [&] {
      address.put("verskz", code);
      address.put("gruppe", rt::upper(address.get("gruppe").text()));
      exchange::Trckng(tables::kAddressArea, record, before);
      return true;
    }));
    blankKey();
  };
  runEntry(entry);
}

void UPVERS3() {
  showMask(addressMask(true), addresses(), false);
  askChangeOrDelete(14);
}

}  // namespace screens
