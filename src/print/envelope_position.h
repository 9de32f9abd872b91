#pragma once

namespace print {

// Where the envelope prints put the first address line: the row in
// characters 1-2 and the column in characters 4-5 of field f14 of the local
// settings table, each 0 when it is no number. The table is opened shared in
// work area `area` and closed again; that area stays selected.
struct EnvelopePosition {
  double row = 0;
  double column = 0;
};
EnvelopePosition envelopePosition(int area);

}  // namespace print
