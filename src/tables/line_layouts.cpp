#include "tables/internal/layouts.h"

namespace tables::layout {

// The tracking and the exchange find a line by fields 1 and 23, so auftrnr
// leads and bb closes; the order between them is fixed for every site. The
// address lines are copied from the address register and are as wide.
Structure insuranceLineFields() {
  const Structure address = addressFields();
  return {
      number("AUFTRNR", 6),
      text("VERSKZ", 5),
      fieldOf(address, "NAME1"),
      fieldOf(address, "NAME2"),
      fieldOf(address, "STRASSE"),
      fieldOf(address, "PLZ_ORT"),
      fieldOf(address, "ABRNAME"),
      date("ERF_DATUM"),
      number("POL_BETRAG", 10, 2),  // proposed: amounts are shown ten wide
      number("POL_BETREU", 10, 2),  // proposed: as POL_BETRAG
      date("BEZ_AM"),
      number("BEZ_BETRAG", 10, 2),  // proposed: as POL_BETRAG
      number("BEZ_BETREU", 10, 2),  // proposed: as POL_BETRAG
      text("UEB1", 60),             // proposed: holds the 45-character default
      text("UEB2", 60),             // proposed: holds the default of up to 51 characters
      text("ANL1", 30),             // proposed: holds the longest default, 27 characters
      text("ANL2", 30),             // proposed: as ANL1
      text("ANL3", 30),             // proposed: as ANL1
      text("ANL4", 30),             // proposed: as ANL1
      text("ANL5", 30),             // proposed: as ANL1
      text("KENNZAB", 1),
      text("EINSCHR", 1),
      text("BB", 2),
  };
}

// Fifteen fields in this order: the editors copy lines by position, and the
// tracking keys a line by fields 1 and 14. The line texts take the article's
// texts whole; the second statement text is cut to the 15 columns of the
// text-mode invoice line.
Structure orderLineFields() {
  const Structure article = articleFields();
  return {
      number("AUFTRNR", 6),
      text("KENNZ", 1),
      text("ZEILE", 2),
      text("NEU", 1),  // proposed: carried unchanged, nothing reads it
      text("ZUGR_Z_ST", 6),
      shapedLike("BEZEICH", fieldOf(article, "BEZ")),
      shapedLike("BEZEICHF1", fieldOf(article, "BEZF1")),
      text("BEZEICHF2", 15),
      number("BETRAG", 8, 2),    // proposed: the amount column is 8 wide
      number("BETRAGEU", 8, 2),  // proposed: as BETRAG
      text("MWST_SCHL", 1),
      text("GEBUCHT", 1),
      text("TTMM", 4),
      text("RN", 1),
      text("KZBEZ", 1),
  };
}

// Only the key fields of the work lines are known.
Structure workLineFields() {
  return {
      number("AUFTRNR", 6), date("DATUM"), number("ZEIT", 5, 2),  // proposed: a time hh.mm, keyed as str(zeit,5,2)
  };
}

}  // namespace tables::layout
