#include "textmode/screens/screens_testing.h"

#include "rt/core/memvars.h"
#include "textmode/screens/screens.h"

namespace screens::testing {

ScreenTest::ScreenTest() { registerRoutines(); }

std::string ScreenTest::value(std::string_view name) { return rt::memvars().text(name); }

}  // namespace screens::testing
