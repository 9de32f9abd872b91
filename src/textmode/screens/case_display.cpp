/*
 * Shows a stored case on two screen pages and then asks whether to change or delete it. The pages
 * are tables of position, label and field that showMask fills from the current record of the case
 * area, so that record must already be the wanted one. Deleting takes two separate confirmations
 * before deleteCase is called, and the second stands on a warning screen of its own that guards
 * against keys typed too early.
 */
#include <optional>
#include <string>

#include "print/print_state.h"
#include "rt/console/answer_hold.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "tables/work_areas.h"
#include "textmode/screens/internal/case_screens.h"
#include "textmode/screens/internal/step_kit.h"
#include "textmode/screens/screens.h"

namespace screens {

using namespace rt::literals;
using print::Sage;

namespace {

// Each literal as the display writes it, the value right after it.
Mask firstPage() {
  // As wide as the labels, so that continuation lines align: "Sterbe-Ort " takes columns 0 to 10,
  // and its value and the two below it all start in column 11.
  const std::string blanks(11, ' ');
  return {
      {0, 0, "Auftr/Berater " + key() + " ", "berater"},
      {1, 0, "V E R S T O R B E N E R"},
      {2, 0, "Anrede     ", "anrede"},
      {3, 0, "Nachname   ", "name"},
      {4, 0, "Vorname    ", "vorname"},
      {5, 0, "Geb-Name   ", "geb_name"},
      {6, 0, "Strasse    ", "strasse"},
      {7, 0, "Plz/Ort    ", "plz_ort"},
      {8, 0, "Beruf      ", "beruf"},
      {9, 0, "Fam-Stand  ", "famstand"},
      {9, 21, "Religion ", "konf"},
      {10, 0, "Staatsang. ", "staatsan"},
      {11, 0, "geboren am ", "geb_datum"},
      {11, 22, "Alter= ", "jahre", 3, 0},
      {12, 0, "geboren in ", "geb_in"},
      {13, 0, "Sterbe-Dat ", "gestorben"},
      {14, 0, "Kennz-KH ? ", "verst_kz"},
      {15, 0, "Sterbe-Ort ", "verst_in1"},
      {16, 0, blanks, "verst_in2"},
      {17, 0, blanks, "verst_in3"},
      {18, 0, "Todesurs.  ", "todesurs"},
      {19, 0, "T-Schein   ", "totensch"},
      {20, 0, "Testament  ", "testament"},
      {21, 0, std::string("Nachlaß    "_cp850), "nachlass"},
      {22, 0, "Kr-Rente   ", "kriegsrent"},
      {22, 13, "VS-Amt", "versorgamt"},
      {1, 40, "Best.-Art ", "best_art"},
      {1, 55, "Aufbahrung OA,GE,GK", "kzoffge"},
      {2, 40, "Wohn/KH/Heim", "kzwo"},
      {2, 55, "Ort O/B/Ausw.", "kzort"},
      {3, 40, std::string("Überführ.  "_cp850), "ueberfried"},
      {4, 40, "Friedhof   ", "beifried"},
      {5, 40, "Gruft/Reih ", "grreihe"},
      {6, 40, "Datum/Zeit ", "beerd_dat"},
      {6, 62, " ", "beerd_zeit", 5, 2},
      {7, 40, "Kommentar  ", "kommbeerd1"},
      {8, 40, blanks, "kommbeerd2"},
      {9, 40, "Kirche     ", "messewo"},
      {10, 40, "Pastor     ", "pastor"},
      {11, 40, "Datum/Zeit ", "messedat"},
      {11, 62, " ", "messezeit", 5, 2},
      {12, 40, "Dekoration ", "deko"},
      {13, 40, std::string("Gärtner    "_cp850), "gaert"},
      {14, 40, "Sarg-Gest. ", "sgesteck"},
      {15, 40, "Bus-Zeit   ", "buszeit", 5, 2},
      {15, 57, "Tx", "buskomm"},  // 20 characters up to the last column
      {16, 40, "Kaffee     ", "kaffee"},
      {17, 40, "Tr-Briefe  ", "tbriefe"},
      {18, 40, "WAZ        ", "waz"},
      {19, 40, "Obduktion  ", "obdukt"},
      {20, 40, "R/Schmuck  ", "ring"},
      {21, 40, "Eig.Bekl.  ", "bekleid"},
      {22, 40, std::string("Träger     "_cp850), "sargtrae"},
  };
}

// Labels here are ten characters wide, so values start in columns 10 and 50. The archive mark
// needs two entries: its text covers columns 40 onwards with blanks from 46 to 51, and "stern" is
// then written into that gap at column 50. In the opposite order the blanks would overwrite the
// mark.
Mask secondPage() {
  const std::string blanks(10, ' ');
  return {
      {1, 0, "E H E P A R T N E R"},
      {2, 0, "Nachname  ", "eh_name"},
      {3, 0, "Vorname   ", "eh_vname"},
      {4, 0, "Geb-Name  ", "eh_gebn"},
      {5, 0, std::string("Straße    "_cp850), "eh_str"},
      {6, 0, "Ort       ", "eh_ort"},
      {7, 0, "geboren   ", "eh_gebd"},
      {8, 0, "gestorben ", "eh_gest"},
      {11, 0, "Sonstiges ", "sonst1"},
      {12, 0, blanks, "sonst2"},
      {13, 0, blanks, "sonst3"},
      {1, 40, "A U F T R A G - G E B E R "},
      {2, 40, "Anrede    ", "ansp_anr"},
      {3, 40, "Name      ", "ansp_name"},
      {4, 40, "Vorname   ", "ansp_vname"},
      {5, 40, "Strasse   ", "ansp_str"},
      {6, 40, "Plz/Ort   ", "ansp_ort"},
      {7, 40, "Telefon   ", "ansp_telp"},
      {8, 40, "Bankverb. ", "ansp_bankv"},
      {9, 40, "Kto-Nr    ", "ansp_kto"},
      {10, 40, "BLZ       ", "ansp_blz"},
      {11, 40, "Kto-Inh.  ", "ansp_ktoi"},
      {12, 40, "Verwandt. ", "ansp_bez"},
      {13, 40, std::string("Archiv      *=zurückhalten"_cp850)},
      {13, 50, "", "stern"},
  };
}

// Everything other than the two forms of J counts as no, including Esc.
bool yes(char answer) { return answer == 'j' || answer == 'J'; }

// The warning screen's own question: only J goes on.
bool deletionConfirmed() {
  rt::console::console().clear();
  Sage(10, 5, "A C H T U N G");
  Sage(12, 5, "Sie sind im Begriff einen Bestattungsfall");
  Sage(13, 15, "unwiederbringlich");
  Sage(14, 25, std::string("zu löschen!"_cp850));
  Sage(15, 5, std::string("Sie löschen hier gleichzeitig alle Versicherungsanschreiben"_cp850));
  Sage(16, 5, "und Rechnungen zu diesem Bestattungsfall!");
  // The stored answer is set to no before the question, whatever the previous question left there.
  setAnswer("n");
  Sage(18, 0, std::string("Zum endgültigen Löschen drücken Sie die ´J´-Taste"_cp850));
  // Only a J pressed once the warning has been read goes on: not one typed
  // with the answer before, nor that answer's key held down. Any other key
  // calls the deletion off at once.
  std::optional<rt::console::LastWarning> standing;
  // The warning object is declared outside the callback so that it lives until the key has been
  // read; as a local of the callback it would be gone when the callback returns. For example, a J
  // pressed 400 ms after the warning appeared is ignored and the warning stays, a J after 1000 ms
  // confirms, and an n after 12 ms cancels.
  return yes(readAnswer(19, 0, "Jede andere Taste bricht den Vorgang ab!", [&standing] {
    // With no key pressed yet, none can have been typed ahead of it.
    if (const auto shownAt = rt::console::console().showNow()) standing.emplace(*shownAt, "jJ");
  }));
}

}  // namespace

void showCasePages() {
  rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  rt::console::console().clear();
  showMask(firstPage(), cases, false);
  // The second page clears the screen, so without this stop the first could not be read.
  rt::console::pause(rt::console::console(), "Weiter mit ENTER...");
  rt::console::console().clear();
  // This page stays on the screen and ends at row 13, which leaves the bottom rows free for the
  // caller's question.
  showMask(secondPage(), cases, false);
}

void UPBEST3() {
  showCasePages();
  if (!deleting()) {
    // The answer is not evaluated here; this branch only puts the question and never reaches the
    // deletion.
    ask(24, 0, "Soll dieser Satz geändert werden ?"_cp850, "jJnN");
    return;
  }
  // The question sits one row higher than the one for changing, because the callback writes its
  // warning into row 24.
  const char answer = ask(23, 0, "Soll dieser Satz gelöscht werden ?"_cp850, "jJnN", [] {
    Sage(24, 0, std::string("ACHTUNG - ALLE DATEN DIESER AUFTR-NR WERDEN GELÖSCHT"_cp850));
  });
  // The order of the conditions matters: the warning screen appears only after a yes to the first
  // question, and a no at either point leaves the case untouched.
  if (yes(answer) && deletionConfirmed()) deleteCase();
}

}  // namespace screens
