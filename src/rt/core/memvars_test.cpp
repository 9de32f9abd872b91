/*
 * Exercises the table of named values: lookup in either case, creation and reset, release, typed
 * reads and private scopes. Most cases build their own Memvars, change it by name and read it
 * back, so they share no state. The last one reuses a single string buffer for different names to
 * reach the cache of recent lookups, where a stale slot would return the wrong value.
 */
#include "rt/core/memvars.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "rt/core/error.h"

namespace rt {
namespace {

TEST(Memvars, NamesIgnoreCase) {
  Memvars vars;
  vars.declare("cDatver", "C:\\QIRA\\");
  EXPECT_TRUE(vars.exists("CDATVER"));
  EXPECT_EQ(vars.text("cdatver"), "C:\\QIRA\\");
  vars.set("CDATVER", "M:\\QIRA\\");
  EXPECT_EQ(vars.get("cDatver").text(), "M:\\QIRA\\");
  vars.release("cDATver");
  EXPECT_FALSE(vars.exists("cDatver"));
  EXPECT_EQ(vars.find("cDatver"), nullptr);
}

TEST(Memvars, NamesBetweenTheCasesAreFoundInEitherCase) {
  // '_' and '[' lie between the upper and the lower letters: only letters change case.
  const std::vector<std::string> names = {"a_b", "AAB", "aZb", "a[b", "ab", "A"};
  Memvars vars;
  for (const std::string& name : names) vars.declare(name, name);
  // Each value is its own name as first written, so a mix-up between similar names shows at once.
  // Swapping the case turns "aZb" into "AzB" and leaves '_' and '[' alone.
  for (const std::string& name : names) {
    std::string other = name;
    for (char& c : other)
      c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
    EXPECT_EQ(vars.text(other), name) << other;
  }
  vars.set("aab", "neu");
  EXPECT_EQ(vars.text("AaB"), "neu");
}

TEST(Memvars, DeclareResetsAndSetCreates) {
  Memvars vars;
  vars.set("nNew", 5);
  EXPECT_EQ(vars.number("nNew"), 5);
  vars.declare("nNew", 1);
  EXPECT_EQ(vars.number("nNew"), 1);
  vars.declare("xNil");
  EXPECT_TRUE(vars.get("xNil").isNil());
}

TEST(Memvars, ReleaseAllKeepsTheRunWideValues) {
  Memvars vars;
  vars.declareRunWide("cPCName", "KASSE1");
  vars.declareRunWide("nBezZeil", 1);
  vars.declare("cDatver", "C:\\QIRA\\");
  vars.set("antw", "j");
  // A plain set on a run-wide value keeps it run-wide, so the 3 outlives releaseAll.
  vars.set("nBezZeil", 3);
  vars.releaseAll();
  EXPECT_EQ(vars.text("cPCName"), "KASSE1");
  EXPECT_EQ(vars.number("nBezZeil"), 3);
  EXPECT_FALSE(vars.exists("cDatver"));
  EXPECT_FALSE(vars.exists("antw"));
}

TEST(Memvars, MissingOrMistypedValuesRaise) {
  Memvars vars;
  vars.set("cText", "abc");
  try {
    vars.get("nMissing");
    FAIL();
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), Error::Kind::Unknown);
  }
  EXPECT_THROW(vars.number("cText"), Error);
  EXPECT_THROW(vars.date("cText"), Error);
  EXPECT_THROW(vars.logical("cText"), Error);
  vars.set("lFlag", true);
  EXPECT_TRUE(vars.logical("lFlag"));
  vars.set("dDatum", Date::fromYmd(2024, 1, 2));
  EXPECT_EQ(vars.date("dDatum"), Date::fromYmd(2024, 1, 2));
}

TEST(Memvars, PrivateScopeShadowsForCalleesAndGivesTheEarlierValuesBack) {
  Memvars vars;
  vars.declare("lModi", false);
  vars.declareRunWide("nBezZeil", 1);
  {
    Memvars::PrivateScope scope(vars);
    scope.declare("lModi", true);
    scope.declare("nBezZeil", 2);
    scope.declare("cAuf3temp", "auf3");
    // a callee sees and changes the private values by name
    vars.set("LMODI", false);
    vars.set("nBezZeil", 4);
    EXPECT_EQ(vars.number("nBezZeil"), 4);
    EXPECT_TRUE(vars.exists("cAuf3temp"));
    {
      Memvars::PrivateScope inner(vars);
      // The first declare saves the outer scope's false, the second saves "inner". Undone in
      // reverse, they leave false; undone in order, they would leave the text "inner".
      inner.declare("lModi", "inner");
      inner.declare("lModi", "twice");
    }
    EXPECT_FALSE(vars.logical("lModi"));
  }
  EXPECT_FALSE(vars.logical("lModi"));
  EXPECT_EQ(vars.number("nBezZeil"), 1);
  EXPECT_FALSE(vars.exists("cAuf3temp"));
  // the shadowed run-wide value is run-wide again
  vars.releaseAll();
  EXPECT_EQ(vars.number("nBezZeil"), 1);
  // lModi came back as an ordinary value, so the releaseAll above discarded it.
  EXPECT_FALSE(vars.exists("lModi"));
}

TEST(Memvars, PrivateScopeSurvivesReleaseAllInside) {
  Memvars vars;
  vars.declareRunWide("cUserName", "anna");
  vars.declare("cDatver", "C:\\QIRA\\");
  {
    Memvars::PrivateScope scope(vars);
    scope.declare("cUserName", "temp");
    vars.releaseAll();
    // The shadow was discarded, and the run-wide value beneath it stays out of sight until the
    // scope ends.
    EXPECT_FALSE(vars.exists("cUserName"));
  }
  EXPECT_EQ(vars.text("cUserName"), "anna");
  // A second releaseAll shows that the run-wide flag was restored along with the value.
  vars.releaseAll();
  EXPECT_EQ(vars.text("cUserName"), "anna");
}

}  // namespace
TEST(Memvars, ANameWrittenAgainAtTheSamePlaceFindsItsOwnValue) {
  Memvars vars;
  vars.set("nA", 1);
  vars.set("nB", 2);
  std::string name = "nA";
  EXPECT_EQ(vars.number(name), 1);
  // Address and length stay the same, so only the comparison of the bytes tells nB from the
  // remembered nA.
  name[1] = 'B';
  EXPECT_EQ(vars.number(name), 2);
  // The slot still points to the entry removed here; the raised generation keeps the next find
  // from using it.
  vars.release(name);
  EXPECT_EQ(vars.find(name), nullptr);
  vars.set(name, 3);
  EXPECT_EQ(vars.number(name), 3);
  {
    Memvars::PrivateScope scope(vars);
    scope.declare("nC", 4);
    name = "nC";
    EXPECT_EQ(vars.number(name), 4);
    scope.declare("nA", 5);
    EXPECT_EQ(vars.number("nA"), 5);
  }
  // name still reads "nC", which did not exist before the scope and so went with it, while nA has
  // its earlier 1 again.
  EXPECT_EQ(vars.find(name), nullptr);
  EXPECT_EQ(vars.number("nA"), 1);
  vars.releaseAll();
  EXPECT_EQ(vars.find("nA"), nullptr);
}

}  // namespace rt
