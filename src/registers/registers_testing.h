#pragma once

#include "letters/letters_testing.h"

namespace registers::testing {

// The dunning fixture's installation (case 4711 current in work area 1 with
// its lines, EUR leading, 20.05.2004, a recording printer), the registers'
// routines registered and these articles in work area 6, in the order of
// their numbers: 19999, 2000, 2100, 21000, 3000.
class RegistersTest : public letters::testing::DunningTest {
 protected:
  RegistersTest();
};

}  // namespace registers::testing
