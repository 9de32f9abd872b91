#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/expr/expr_testing.h"
#include "rt/expr/expression.h"

namespace rt::expr {
namespace {

using testing::evaluated;

// A number and the width and decimals it is written with.
struct Format {
  double value;
  int width;
  int decimals;
};

void PrintTo(const Format& f, std::ostream* out) { *out << f.value << " " << f.width << "," << f.decimals; }

// Width and decimals written as numbers are read once when compiling, and a
// numeric field's number is read without a value: the texts must be those of
// the call that reads both from named values on every evaluation.
class FixedFormat : public db::testing::TableTest, public ::testing::WithParamInterface<Format> {
 protected:
  void SetUp() override {
    db::testing::makeTable(file("zahl.dbf"), {{"ZAHL", 'N', 12, 3}}, {{Value(0)}});
    db::OpenOptions options;
    options.exclusive = true;
    db::select(1);
    ASSERT_TRUE(db::current().use(name("zahl"), options));
    db::current().goTop();
    const Format& f = GetParam();
    db::current().put(1, Value(f.value));
    memvars().set("x", Value(f.value));
    memvars().set("w", Value(f.width));
    memvars().set("d", Value(f.decimals));
    memvars().set("none", Value());
  }

  Memvars::PrivateScope scope{memvars()};
};

TEST_P(FixedFormat, GivesTheTextsOfTheGeneralCall) {
  const std::string width = std::to_string(GetParam().width);
  const std::string decimals = std::to_string(GetParam().decimals);
  for (const char* function : {"str", "strzero"})
    for (const char* number : {"x", "zahl"}) {
      const std::string call = std::string(function) + "(" + number;
      SCOPED_TRACE(call);
      EXPECT_EQ(evaluated(call + "," + width + "," + decimals + ")"), evaluated(call + ",w,d)"));
      EXPECT_EQ(evaluated(call + "," + width + ")"), evaluated(call + ",w)"));
      EXPECT_EQ(evaluated(call + ")"), evaluated(call + ",none)"));
      EXPECT_EQ(evaluated("'<' + " + call + "," + width + "," + decimals + ") + '>'"),
                evaluated("'<' + " + call + ",w,d) + '>'"));
    }
}

INSTANTIATE_TEST_SUITE_P(WidthsDecimalsSignsHalvesAndOverflow, FixedFormat,
                         ::testing::Values(Format{42, 6, 0}, Format{4711, 6, 0}, Format{999999, 6, 0},
                                           Format{1234.5, 10, 2}, Format{1234.5, 6, 0}, Format{-1234.5, 6, 0},
                                           Format{2.5, 1, 0}, Format{-2.5, 2, 0}, Format{1.005, 5, 2},
                                           Format{0.125, 4, 2}, Format{-0.125, 5, 2}, Format{-0.001, 5, 2},
                                           Format{123456, 5, 0}, Format{-12345, 5, 0}, Format{99.995, 5, 2},
                                           Format{12, 0, 0}, Format{7, 3, 5}, Format{-7, 10, 3}, Format{0, 1, 0},
                                           Format{12345678.123, 12, 3}));

// The fault a text gives, the text itself left out of it.
std::string fault(const std::string& text) {
  try {
    evaluate(text);
  } catch (const Error& error) {
    std::string description = error.description();
    if (std::size_t at = description.find(text); at != std::string::npos) description.erase(at, text.size());
    return std::to_string(static_cast<int>(error.kind())) + " " + error.operation() + " " + description;
  }
  return "no fault";
}

// A text where a number is wanted is the general call's fault, at the call.
TEST(FixedFormatFaults, AreThoseOfTheGeneralCall) {
  Memvars::PrivateScope scope{memvars()};
  memvars().set("w", Value(6));
  EXPECT_NE(fault("str('a',6)"), "no fault");
  EXPECT_EQ(fault("str('a',6)"), fault("str('a',w)"));
  EXPECT_EQ(fault("1 + strzero('a',6,0)"), fault("1 + strzero('a',w,0)"));
}

}  // namespace
}  // namespace rt::expr
