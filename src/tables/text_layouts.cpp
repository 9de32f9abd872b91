#include "rt/core/codepage.h"
#include "tables/internal/layouts.h"

namespace tables {

using namespace rt::literals;

// Appended in this order when vektexte lacks ZBTXT1.
const rt::db::Structure& paymentTextFields() {
  static const rt::db::Structure fields = layout::joined(layout::numbered(layout::text("ZATXT", 70), 1, 5),
                                                         layout::numbered(layout::text("ZBTXT", 70), 1, 6));
  return fields;
}

// The labels of ZBTXT3 to ZBTXT6 are padded to 19 characters so that the
// account data, which each installation adds, line up from the 20th.
const Record& paymentTextDefaults() {
  static const Record texts = {
      {"ZATXT1", "Wir bitten Sie hiermit um Überweisung des Restbetrages innerhalb"_cp850},
      {"ZATXT2", "der nächsten vierzehn Tage auf unser unten angegebenes Konto"_cp850},
      {"ZATXT3", "unter Angabe der o.a. Auftragsnummer."_cp850},
      {"ZATXT4", ""_cp850},
      {"ZATXT5", "Nach Zahlungseingang werden wir Ihnen die Originalbelege zusenden."_cp850},
      {"ZBTXT1", "Bitte überweisen Sie den obigen Betrag innerhalb von 21 Tagen mit"_cp850},
      {"ZBTXT2", "schuldbefreiender Wirkung auf das Konto:"_cp850},
      {"ZBTXT3", "   Kontoinhaber:   "_cp850},
      {"ZBTXT4", "   Kontonummer:    "_cp850},
      {"ZBTXT5", "   Bank:           "_cp850},
      {"ZBTXT6", "   BLZ:            "_cp850},
  };
  return texts;
}

namespace layout {

Structure storedLetterFields() {
  Structure fields = {
      text("TXNAME", 6),  text("ADRSCHL", 6), text("N1", 50),  // proposed: edited from column 20 of the screen
      text("N2", 50),                                          // proposed: as N1
      text("STR", 50),                                         // proposed: as N1
      text("ORT", 50),                                         // proposed: as N1
      date("DATUM"),      text("KENNZ", 4),                    // proposed: printed after the date at column 76
      text("BETRZ", 60),                                       // proposed: edited from column 20 to the screen's edge
      text("BETRZ2", 60),                                      // proposed: as BETRZ
      text("BETRZ3", 60),                                      // proposed: as BETRZ
  };
  return joined(std::move(fields), numbered(text("Z", 68), 1, 33));  // proposed: as the lines of folge
}

Structure followUpPageFields() {
  // proposed: 68, edited from column 9; 58 lines of 70 would pass 4000 bytes
  return joined({text("TXNAME", 6)}, numbered(text("Z", 68), 1, 58));
}

// The invoice texts under the figures, the statement's two invoice lines
// (printed after "Rechnung-") and the credit text, then the payment texts.
Record standardTexts() {
  Record texts = {
      {"RTEXT1", "Für das uns entgegengebrachte Vertrauen danken wir Ihnen."_cp850},
      {"RTEXT2", "Wir bitten Sie, den Rechnungsbetrag innerhalb von 14 Tagen"_cp850},
      {"RTEXT3", "mit der Auftragsnummer auf unser Konto zu überweisen."_cp850},
      {"RTEXT4", ""},
      {"RTEXT5", "Leistungsdatum ist der Tag der Bestattung."},
      {"RETXT1", "Nr. I über unsere Leistungen"_cp850},
      {"RETXT2", "Nr. II über Sarg und Ausstattung"_cp850},
      {"GUTXT1", "Den Ihnen zustehenden Betrag überweisen wir in den nächsten Tagen"_cp850},
      {"GUTXT2", "auf das uns genannte Konto."},
  };
  texts.insert(texts.end(), paymentTextDefaults().begin(), paymentTextDefaults().end());
  return texts;
}

// The payment texts come last, where the check run appends them.
Structure standardTextFields() {
  Structure fields = numbered(text("RTEXT", 60), 1, 9);                   // proposed: printed from column 12
  fields = joined(std::move(fields), numbered(text("RETXT", 40), 1, 2));  // proposed: printed after "Rechnung-"
  fields = joined(std::move(fields), numbered(text("GUTXT", 70), 1, 2));  // proposed: as the payment texts
  return joined(std::move(fields), paymentTextFields());
}

// Each letter part is one memo, in order: parts 1 to 10 are fields 3 to 12.
Structure dunningLetterFields() {
  return joined({number("AUFTRNR", 6), text("MAHN_ART", 10)}, numbered(memo("TXT_BLK"), 1, 10, 2));
}

Structure errorLogFields() { return {date("DATUM"), text("ZEIT", 8), memo("LOGTEXT")}; }

}  // namespace layout
}  // namespace tables
