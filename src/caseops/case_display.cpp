/*
 * Lays out one case on two screens or two printed sheets. Two tables give the position, label and
 * field of each entry; show sorts them into printing order and writes them through Sage, with
 * shownValue turning the field into text. LBEGES puts the two halves together with the pauses and
 * the page change between them. It reads the current record of the selected work area, so the
 * caller must have selected and positioned the case, and set nr and funk.
 */
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "caseops/caseops.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"

namespace caseops {

namespace {

using namespace rt::literals;

// How a field is turned into text: Age as a whole number in 3 characters, Time with two decimals
// in 5, Text as the field itself gives it. A time of 9.30 becomes " 9.30", so the points stand
// under each other.
enum class Shown { Text, Age, Time };

// A label and the field written right after it; no field: the label alone.
struct Item {
  int row;
  int column;
  std::string_view label;
  // Null marks a heading or a bare label; show must test it before calling shownValue, which reads
  // the field unconditionally.
  const char* field;
  Shown shown = Shown::Text;
};

// As wide as the first screen's 11-character labels, so that continuation lines start under the
// value above.
constexpr std::string_view kIndent = "           ";

// Listed by column for reading; show brings the entries into row order. Row 0 is left free for the
// order number that LBEGES writes. Labels with umlauts go through _cp850, where an umlaut is a
// single byte, so the value after it keeps its column.
const Item kFirstScreen[] = {
    {1, 0, "V E R S T O R B E N E R", nullptr},
    {2, 0, "Anrede     ", "ANREDE"},
    {3, 0, "Nachname   ", "NAME"},
    {4, 0, "Vorname    ", "VORNAME"},
    {5, 0, "Geb-Name   ", "GEB_NAME"},
    {6, 0, "Strasse    ", "STRASSE"},
    {7, 0, "Plz/Ort    ", "PLZ_ORT"},
    {8, 0, "Beruf      ", "BERUF"},
    {9, 0, "Fam-Stand  ", "FAMSTAND"},
    {9, 21, "Religion ", "KONF"},
    {10, 0, "Staatsang. ", "STAATSAN"},
    {11, 0, "geboren am ", "GEB_DATUM"},
    {11, 22, "Alter= ", "JAHRE", Shown::Age},
    {12, 0, "geboren in ", "GEB_IN"},
    {13, 0, "Sterbe-Dat ", "GESTORBEN"},
    {14, 0, "Kennz-KH ? ", "VERST_KZ"},
    {15, 0, "Sterbe-Ort ", "VERST_IN1"},
    {16, 0, kIndent, "VERST_IN2"},
    {17, 0, kIndent, "VERST_IN3"},
    {18, 0, "Todesurs.  ", "TODESURS"},
    {19, 0, "T-Schein   ", "TOTENSCH"},
    {20, 0, "Testament  ", "TESTAMENT"},
    {21, 0, "Nachlaß    "_cp850, "NACHLASS"},
    {22, 0, "Kr-Rente   ", "KRIEGSRENT"},
    {22, 13, "VS-Amt", "VERSORGAMT"},
    {1, 40, "Best.-Art ", "BEST_ART"},
    {1, 55, "Aufbahrung OA,GE,GK", "KZOFFGE"},
    {2, 40, "Wohn/KH/Heim", "KZWO"},
    {2, 55, "Ort O/B/Ausw.", "KZORT"},
    {3, 40, "Überführ.  "_cp850, "UEBERFRIED"},
    {4, 40, "Friedhof   ", "BEIFRIED"},
    {5, 40, "Gruft/Reih ", "GRREIHE"},
    {6, 40, "Datum/Zeit ", "BEERD_DAT"},
    {6, 62, " ", "BEERD_ZEIT", Shown::Time},
    {7, 40, "Kommentar  ", "KOMMBEERD1"},
    {8, 40, kIndent, "KOMMBEERD2"},
    {9, 40, "Kirche     ", "MESSEWO"},
    {10, 40, "Pastor     ", "PASTOR"},
    {11, 40, "Datum/Zeit ", "MESSEDAT"},
    {11, 62, " ", "MESSEZEIT", Shown::Time},
    {12, 40, "Dekoration ", "DEKO"},
    {13, 40, "Gärtner    "_cp850, "GAERT"},
    {14, 40, "Sarg-Gest. ", "SGESTECK"},
    {15, 40, "Bus-Zeit   ", "BUSZEIT", Shown::Time},
    {15, 57, "Tx ", "BUSKOMM"},  // 20 characters up to the last column
    {16, 40, "Kaffee     ", "KAFFEE"},
    {17, 40, "Tr-Briefe  ", "TBRIEFE"},
    {18, 40, "WAZ        ", "WAZ"},
    {19, 40, "Obduktion  ", "OBDUKT"},
    {20, 40, "R/Schmuck  ", "RING"},
    {21, 40, "Eig.Bekl.  ", "BEKLEID"},
    {22, 40, "Träger     "_cp850, "SARGTRAE"},
};

// Labels here are 10 characters wide, so values start at columns 10 and 50. STERN shares row 13
// with its label and must be written after it, or the label's blanks would cover the mark; sorting
// by column sees to that.
const Item kSecondScreen[] = {
    {1, 0, "E H E P A R T N E R", nullptr},
    {2, 0, "Nachname  ", "EH_NAME"},
    {3, 0, "Vorname   ", "EH_VNAME"},
    {4, 0, "Geb-Name  ", "EH_GEBN"},
    {5, 0, "Straße    "_cp850, "EH_STR"},
    {6, 0, "Ort       ", "EH_ORT"},
    {7, 0, "geboren   ", "EH_GEBD"},
    {8, 0, "gestorben ", "EH_GEST"},
    {11, 0, "Sonstiges ", "SONST1"},
    {12, 0, "          ", "SONST2"},
    {13, 0, "          ", "SONST3"},
    {1, 40, "A U F T R A G - G E B E R ", nullptr},
    {2, 40, "Anrede    ", "ANSP_ANR"},
    {3, 40, "Name      ", "ANSP_NAME"},
    {4, 40, "Vorname   ", "ANSP_VNAME"},
    {5, 40, "Strasse   ", "ANSP_STR"},
    {6, 40, "Plz/Ort   ", "ANSP_ORT"},
    {7, 40, "Telefon   ", "ANSP_TELP"},
    {8, 40, "Bankverb. ", "ANSP_BANKV"},
    {9, 40, "Kto-Nr    ", "ANSP_KTO"},
    {10, 40, "BLZ       ", "ANSP_BLZ"},
    {11, 40, "Kto-Inh.  ", "ANSP_KTOI"},
    {12, 40, "Verwandt. ", "ANSP_BEZ"},
    {13, 40, "Archiv      *=zurückhalten"_cp850, nullptr},
    // The mark goes into the blanks of the label.
    {13, 50, "", "STERN"},
};

std::string shownValue(const rt::db::WorkArea& area, const Item& item) {
  const rt::Value value = area.get(item.field);
  switch (item.shown) {
    case Shown::Age: return rt::expr::str(value.numberWithFormat(), 3, 0);
    case Shown::Time: return rt::expr::str(value.numberWithFormat(), 5, 2);
    case Shown::Text: break;
  }
  // An empty date keeps its points.
  return value.isDate() ? value.date().text() : value.text();
}

// Row by row, left to right: a line printer ejects the sheet when it is sent
// back to a row above.
template <std::size_t N>
void show(const Item (&items)[N]) {
  // Pointers suffice, as the tables outlive the call; the tables themselves stay in their listed
  // order.
  std::vector<const Item*> ordered;
  for (const Item& item : items) ordered.push_back(&item);
  // Row 9, for example, gathers Fam-Stand at 0, Religion at 21 and Kirche at 40 from distant
  // places in the table. Entries at the same position would keep their listed order.
  std::stable_sort(ordered.begin(), ordered.end(), [](const Item* a, const Item* b) {
    return std::tie(a->row, a->column) < std::tie(b->row, b->column);
  });
  const rt::db::WorkArea& area = rt::db::current();
  for (const Item* item : ordered)
    print::Sage(item->row, item->column,
                std::string(item->label) + (item->field != nullptr ? shownValue(area, *item) : std::string()));
}

}  // namespace

// Ends without ejecting the second sheet: on a printer that happens when the caller next writes to
// a higher row, as orderLines does with row 1.
void LBEGES() {
  rt::console::Console& console = rt::console::console();
  console.clear();
  // nr is printed as it was typed, blanks included, and not read from the record.
  print::Sage(0, 0, "Auftr-Nr   " + print::textValue("nr", ""));
  show(kFirstScreen);
  // This pause comes on paper too, so a printing caller has to expect one Enter here.
  rt::console::pause(console, "Weiter mit ENTER...");
  console.clear();
  // Needed on paper, where clearing the console does not start a new sheet.
  if (print::printing()) print::NeueSeite();
  show(kSecondScreen);
  // A printout returns straight away; the screen has to wait, because the caller clears it next.
  if (print::textValue("funk", "").starts_with("1")) rt::console::pause(console, "  Weiter mit ENTER ...");
}

}  // namespace caseops
