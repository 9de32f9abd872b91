#include "invoiceprint/invoiceprint.h"
#include "rt/core/number.h"
#include "rt/core/value.h"

namespace invoiceprint {

double Raten(double nEB, double nBG, double& nRate1, double& nRate) {
  nRate = rt::roundHalfAway(nEB / 6, 0);
  // The first instalment takes what the rounding left, cents included.
  nRate1 = rt::toCents(nEB - 5 * nRate);
  return rt::toCents(nEB + nBG);
}

}  // namespace invoiceprint
