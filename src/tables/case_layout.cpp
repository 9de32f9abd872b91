#include "tables/internal/layouts.h"

namespace tables {

const rt::db::Structure& caseDates() {
  using layout::date;
  static const rt::db::Structure fields = {
      date("RECH_DAT"), date("ABR_DATUM"), date("ERINN_DAT"), date("MAHN1_DAT"), date("MAHN2_DAT"), date("MAHN3_DAT"),
  };
  return fields;
}

namespace layout {

// The order is fixed for every site: the laptop applier and the case
// comparison read field 1 as the case number and field 5 as the surname, and
// case copies go by position. The form's fields come first in its numbering,
// then the fields of the other subsystems, then the dates the check run
// appends. Character widths are what the case form accepts.
Structure caseFields() {
  Structure fields = {
      number("AUFTRNR", 6),
      text("BERATER", 3),
      text("ANSP_TELP", 28),
      text("ANREDE", 10),
      text("NAME", 28),
      text("VORNAME", 28),
      text("GEB_NAME", 28),
      text("STRASSE", 28),
      text("PLZ_ORT", 28),
      text("BERUF", 28),
      date("GEB_DATUM"),
      date("GESTORBEN"),
      text("GEB_IN", 28),
      text("FAMSTAND", 9),
      text("KONF", 9),
      text("STAATSAN", 15),
      text("KZWO", 1),
      text("KZORT", 1),
      text("VERST_KZ", 5),
      text("VERST_IN1", 28),
      text("VERST_IN2", 28),
      text("VERST_IN3", 28),
      text("TOTENSCH", 28),
      text("TODESURS", 28),
      text("OBDUKT", 20),
      text("GRREIHE", 20),
      text("SGESTECK", 20),
      text("DEKO", 20),
      text("GAERT", 20),
      text("TESTAMENT", 20),
      text("NACHLASS", 20),
      text("KRIEGSRENT", 1),
      text("VERSORGAMT", 20),
      text("BUSKOMM", 20),
      number("BUSZEIT", 5, 2),  // proposed: a time hh.mm, shown 5 wide with 2 decimals
      text("KAFFEE", 20),
      text("TBRIEFE", 20),
      text("WAZ", 70),
      text("ANSP_ANR", 10),
      text("ANSP_NAME", 28),
      text("ANSP_VNAME", 28),
      text("ANSP_BEZ", 28),
      text("ANSP_STR", 28),
      text("ANSP_ORT", 28),
      text("ANSP_BANKV", 28),
      text("ANSP_KTO", 12),
      text("ANSP_BLZ", 10),
      text("ANSP_KTOI", 28),
      text("BEST_ART", 1),
      text("UEBERFRIED", 28),
      text("BEIFRIED", 28),
      text("KOMMBEERD1", 28),
      text("KOMMBEERD2", 28),
      text("MESSEWO", 28),
      date("MESSEDAT"),
      number("MESSEZEIT", 5, 2),  // proposed: as BUSZEIT
      text("BEERDTAG", 20),
      date("BEERD_DAT"),
      number("BEERD_ZEIT", 5, 2),  // proposed: as BUSZEIT
      text("PASTOR", 28),
      text("TAXI", 50),
      text("SARGTRAE", 2),
      text("KZOFFGE", 2),
      text("BEKLEID", 20),
      text("RING", 20),
      memo("NOTIZ"),
      text("STATUSTEXT", 50),
      text("EH_NAME", 28),
      text("EH_VNAME", 28),
      text("EH_GEBN", 28),
      text("EH_STR", 28),
      text("EH_ORT", 28),
      date("EH_GEBD"),
      date("EH_GEST"),
      number("JAHRE", 3),  // proposed: the age, shown 3 wide without decimals
      text("SONST1", 28),
      text("SONST2", 28),
      text("SONST3", 28),          // proposed: the questionnaire writes at most 28
      text("STERN", 1),            // proposed: the archive mark "*"
      text("KONTO", 1),            // proposed: the transfer account "1" or "2"
      number("RECHBETR1", 9, 2),   // proposed: totals print as Str(x,9,2)
      number("RECHBTR1EU", 9, 2),  // proposed: as RECHBETR1
      number("RECHBETR2", 9, 2),   // proposed: as RECHBETR1
      number("RECHBTR2EU", 9, 2),  // proposed: as RECHBETR1
  };
  return joined(std::move(fields), caseDates());
}

}  // namespace layout
}  // namespace tables
