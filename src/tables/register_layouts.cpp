#include "rt/core/codepage.h"
#include "tables/internal/layouts.h"

namespace tables::layout {

using namespace rt::literals;

// verskz must be field 1 (the tracking identifies an address by it) and
// field 5 a text of at least 10 (the laptop applier tests it against ten
// blanks); the order is fixed for every site, since tvers is positional.
Structure addressFields() {
  return {
      text("VERSKZ", 5),   text("NAME1", 28),  // proposed: as wide as the case's place-of-death lines it fills
      text("NAME2", 28),                       // proposed: as NAME1
      text("STRASSE", 28),                     // proposed: as NAME1
      text("PLZ_ORT", 28),                     // proposed: as NAME1
      text("TEL", 20),                         // proposed: the register edits 14
      text("ABRNAME", 28),                     // proposed: the register edits 28
      text("GRUPPE", 2),
  };
}

// The empty address that blanked insurance lines show: the same texts that the
// claims dialog writes, so that text mode and dialog blank a line alike.
Record emptyAddress() {
  const std::string deleted("***gelöscht***"_cp850);
  return {
      {"VERSKZ", "LEER"},   {"NAME1", deleted},   {"NAME2", deleted},
      {"STRASSE", deleted}, {"PLZ_ORT", deleted}, {"ABRNAME", deleted},
  };
}

// The text widths are those of the text-mode invoice line; the order is free.
Structure articleFields() {
  return {
      text("ART_LEI", 6),
      text("KENNZ", 1),
      text("AUSG", 1),
      text("BEZ", 45),
      text("BEZ2", 20),
      text("BEZF1", 35),
      text("BEZF2", 20),
      number("VK_PREIS", 8, 2),    // proposed: prices are shown in 8 places
      number("VK_PREISEU", 8, 2),  // proposed: as VK_PREIS
      number("EK_PREIS", 8, 2),    // proposed: as VK_PREIS
      number("EK_PREISEU", 8, 2),  // proposed: as VK_PREIS
      number("UMSATZ", 10, 2),     // proposed: turnover is shown in 10 places
      number("UMSATZEU", 10, 2),   // proposed: as UMSATZ
      text("MWST_SCHL", 1),
      number("MGJAHR", 4),     // proposed: quantities are shown in 4 places
      number("BESTAND", 4),    // proposed: as MGJAHR
      number("MIND_BEST", 4),  // proposed: as MGJAHR
      text("LIEF", 6),
      text("LIEFBEZ", 19),
      date("LEING"),
      text("PRDECKE", 6),
      text("PRKLEID", 6),
      text("PRSTRUMPFE", 6),
  };
}

Structure stockReceiptFields() {
  return {
      text("ART_LEI", 6),    date("DATUM"), number("ANZ", 3),  // proposed: shown with 3 places
      number("EKP", 7, 2),                                     // proposed: shown with 7 places and 2 decimals
      number("EKPEU", 7, 2),                                   // proposed: as EKP
  };
}

// The texts take the article's texts whole, so they are as wide.
Structure seriesFields() {
  const Structure article = articleFields();
  return {
      number("ZEILE", 4),        text("ART", 6),        shapedLike("B1", fieldOf(article, "BEZ")),
      fieldOf(article, "BEZF1"), number("VK_PR", 8, 2),  // proposed: shown in 8 places
      number("VK_PREU", 8, 2),                           // proposed: as VK_PR
      text("STOP", 1),
  };
}

Structure appointmentFields() {
  return {
      date("DATUM"), text("TX", 60),  // proposed: holds the longest reminder text, 59 characters
      text("KENNZ", 2),               // proposed: the register edits 2
      text("BERATER", 2),             // proposed: the lists reserve 2 columns
  };
}

Structure cashBookFields() {
  return {
      date("DATUM"),          number("EINN", 8, 2),  // proposed: amounts are shown in 8 positions
      number("EINNEU", 8, 2),                        // proposed: as EINN
      number("AUSG", 8, 2),                          // proposed: as EINN
      number("AUSGEU", 8, 2),                        // proposed: as EINN
      text("AUFTRNR", 6),     text("TXNR", 2),      text("TX", 30), number("BELEG", 4),
  };
}

Structure cashBookTextFields() { return {text("TXNR", 2), text("TX", 30)}; }

Structure dailyBalanceFields() {
  return {
      date("DATUM"), number("BETRAG", 8, 2),  // proposed: amounts are shown in 8 positions
      number("BETRAGEU", 8, 2),               // proposed: as BETRAG
  };
}

// Of gesamt, adran and plzan only the key fields are known; no part reads them.
Structure combinedFields() {
  return {text("GNAME", 28)};  // proposed: a name, as wide as the case's
}

Structure caseNumberFields() {
  return {number("AUFTRNR", 6)};  // proposed: as the case number
}

Structure postcodeFields() {
  return {text("PLZ", 5)};  // proposed: a German postcode
}

}  // namespace tables::layout
