#include "tables/layouts.h"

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

}  // namespace layout
}  // namespace tables
