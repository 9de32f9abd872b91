#include "print/registration.h"

#include <gtest/gtest.h>

#include "print/print_testing.h"
#include "rt/expr/expression.h"

namespace print {
namespace {

using StoredTexts = testing::PrintTest;

// The firm's own form tables and letter templates join a name's parts by
// name: an empty part leaves neither blank nor separator.
TEST_F(StoredTexts, JoinNamesByName) {
  registerPrint();
  EXPECT_EQ(rt::expr::evaluateStored("Verbunden(' ', '    ', 'Vogt  ')").text(), "Vogt");
  EXPECT_EQ(rt::expr::evaluateStored("Verbunden(', ', 'Vogt  ', 'Anna ', '')").text(), "Vogt, Anna");
  EXPECT_EQ(rt::expr::evaluateStored("Verbunden(Chr(32), '', 'Vogt  ')").text(), "Vogt");
}

}  // namespace
}  // namespace print
