#include "tables/internal/layouts.h"

namespace tables {

const rt::db::Structure& trackingFields() {
  static const rt::db::Structure fields = {
      layout::date("TTDATUM"), layout::text("TTZEIT", 8), layout::text("TTUSER", 2),
      layout::text("TTFLAG", 20),  // one character per system number
  };
  return fields;
}

rt::db::Structure trackingLayout(const rt::db::Structure& tracked) { return layout::joined(tracked, trackingFields()); }

const rt::db::Structure& changeLogFields() {
  static const rt::db::Structure fields = {
      layout::text("USERNAME", 30), layout::text("PCNAME", 30),
      layout::text("PCART", 1),  // the drive letter of the data directory
  };
  return fields;
}

rt::db::Structure changeLogLayout(const rt::db::Structure& tracking) {
  return layout::joined(tracking, changeLogFields());
}

namespace layout {

// A branch's case beside the head office's, one row per step of the walk.
Structure comparisonFields() {
  return {
      number("AUFTRNR1", 6), text("NAME1", 28),  date("GESTORBEN1"), number("AUFTRNR2", 6),
      text("NAME2", 28),     date("GESTORBEN2"), text("BEMERK", 30),
  };
}

// What a laptop run broken off leaves for the next one: a row per key it
// gave a record made on the laptop (ART "B" cases, "V" pre-need contracts,
// "A" addresses: ALT the laptop's key, NEU the office's), a row "K" (ALT the
// list's letter) once the user kept the laptop's keys for the rest of a list,
// and the row "L" of the unit it was handing over (ALT the step's tracking
// table, SATZ its first record there, ZIEL where its first copy goes in the
// office's).
Structure laptopRunFields() {
  return {
      text("ART", 1), text("ALT", 6), text("NEU", 6), number("SATZ", 10), number("ZIEL", 10),
  };
}

// What a distribution broke off leaves for the next one, beside the head
// office's transfer files it took: a row per tracking table (ORT blank, DATEI
// the file, ZIEL its records taken, STAND "F" once emptied at the head
// office) and a row per site and file (ZIEL the target's records before, -1
// for none; STAND "B" begun, "F" written).
Structure deliveryFields() {
  return {
      text("ORT", 2),
      text("DATEI", 12),
      number("ZIEL", 10),
      text("STAND", 1),
  };
}

}  // namespace layout
}  // namespace tables
