#include <string>

#include "rt/db/workareas.h"
#include "tables/table_sets.h"
#include "textmode/frames/frames.h"
#include "textmode/screens/internal/step_kit.h"
#include "textmode/screens/screens.h"
#include "textmode/screens/value_names.h"

namespace screens {

namespace {

// Where the cash-book starter opens the standard texts.
constexpr int kTextArea = 2;

Mask amounts() {
  Mask mask;
  addPair(mask, 6, "Einnahme      ", var::e_n, 29, 42, 8);
  addPair(mask, 7, "Ausgabe       ", var::a_g, 29, 42, 8);
  mask.push_back({8, 5, "Auftr-Nr      ", "auftrnr", 0, 0, true});
  mask.push_back({9, 5, "Text-Nr       ", "txnr"});
  return mask;
}

const Mask kText = {
    {10, 5, "Text          ", "tx"},
    {11, 5, "Beleg-Nr      ", "beleg", 4, 0},
};

// The standard text of the entry's number replaces its text on every pass;
// no number, or one without a text, empties it.
void presetText(rt::db::WorkArea& entry) {
  const std::string number = entry.get("txnr").text();
  rt::db::WorkArea& texts = rt::db::area(kTextArea);
  const bool found = number.find_first_not_of(' ') != std::string::npos && texts.seek(rt::Value(number), false);
  entry.put("tx", found ? texts.get("tx") : rt::Value(" "));
}

Mask balance() {
  Mask mask;
  addPair(mask, 6, "Tages-Endbetr.", var::b_g, 31, 46, 8);
  return mask;
}

}  // namespace

void UPBUCH1() {
  // The order holds the year in four places, month and day in two.
  if (askDate()) seekKey(dateKey(keyDate(), 4, 2));
}

void UPBUCH2() {
  rt::db::WorkArea& booking = rt::db::current();
  Entry entry;
  entry.questionRow = 13;
  entry.pass = [&] { readMask(amounts(), booking); };
  entry.pairCheck = frames::EUROBU2;
  entry.afterCheck = [&] {
    presetText(booking);
    readMask(kText, booking);
  };
  entry.store = [&] {
    booking.put("datum", keyDate());
    // Keyed as at every order-number prompt, so that the print by order
    // number finds "5" among the other entries of case 5.
    booking.put("auftrnr", tables::typedCaseKey(booking.get("auftrnr").text()));
  };
  runEntry(entry);
}

void UPBUCH3() {
  rt::db::WorkArea& booking = rt::db::current();
  showMask(amounts(), booking);
  showMask(kText, booking);
  askChangeOrDelete(13);
}

// The balances are kept under the key of the entries.
void UPBETR1() { UPBUCH1(); }

void UPBETR2() {
  rt::db::WorkArea& day = rt::db::current();
  Entry entry;
  entry.questionRow = 8;
  entry.pass = [&] { readMask(balance(), day); };
  entry.pairCheck = frames::EUROBE2;
  entry.store = [&] { day.put("datum", keyDate()); };
  runEntry(entry);
}

void UPBETR3() {
  showMask(balance(), rt::db::current());
  askChangeOrDelete(8);
}

}  // namespace screens
