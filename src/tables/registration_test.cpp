/*
 * Registers the routines, checks that each listed name is known, and then calls three of them
 * through the registry with real arguments and a real table.
 */
#include <gtest/gtest.h>

#include "rt/db/db.h"
#include "rt/expr/registry.h"
#include "tables/tables.h"
#include "tables/tables_testing.h"

namespace tables {
namespace {

class RegistrationTest : public testing::InstallationTest {};

TEST_F(RegistrationTest, MenusAndExpressionsReachTheRoutinesByName) {
  registerRoutines();
  rt::expr::Routines& routines = rt::expr::routines();
  // This list is kept by hand: a newly registered routine is checked only once its name is added
  // here.
  for (const char* name :
       {"hpar",       "DBaufmachen", "Net_use",    "REC_LOCK", "ADD_REC",     "Satzsperren", "Satzentsperren",
        "Satzappend", "Satzdelete",  "Satzrecall", "DATEI",    "VDATEI",      "ineux",       "ineuxc",
        "KINEU",      "LOEBUCH",     "LOETERM",    "REORG",    "Erweiterung", "ACompare"})
    EXPECT_TRUE(routines.has(name)) << name;
  // The small letters are deliberate: the lookup must not depend on case.
  EXPECT_EQ(routines.call("dbaufmachen", {rt::Value("vv"), rt::Value("xvvauf"), rt::Value("S")}).num(), 0);
  EXPECT_EQ(rt::db::current().indexKey(), "str(auftrnr,6,0) + StrZero(Val(bb),2,0)");
  const rt::Value fields = rt::Value::array(structureArray(rt::db::current().structure()));
  EXPECT_TRUE(routines.call("ACompare", {fields, fields}).logical());
  // The index key above already uses bb, so this changes an existing field, to length 3.
  routines.call("Erweiterung", {rt::Value("vv"), rt::Value::array({rt::Value::array({"BB", "C", 3, 0})})});
  EXPECT_EQ(structure("vv").back(), (rt::db::FieldSpec{"BB", 'C', 3, 0}));
}

}  // namespace
}  // namespace tables
