#include "commands.h"

#include <sstream>

#include <gtest/gtest.h>

#include "rt/core/codepage.h"
#include "rt/db/db_testing.h"
#include "rt/expr/expr.h"

namespace dbtool {
namespace {

using namespace rt::literals;
using rt::Value;

class DbtoolTest : public rt::db::testing::TableTest {
 protected:
  DbtoolTest() {
    rt::expr::install();
    rt::db::testing::makeTable(
        file("BEST.DBF"),
        {{"AUFTRNR", 'N', 6},
         {"NAME", 'C', 12},
         {"BETRAG", 'N', 8, 2},
         {"TOD", 'D', 8},
         {"OK", 'L', 1},
         {"NOTIZ", 'M', 10}},
        {{Value(12), Value("Müller, Karl"_cp850), Value(1.5), Value(rt::Date::fromYmd(2024, 5, 1)), Value(true),
          Value::memo("Zeile 1\r\n\"zitiert\"")},
         {Value(7), Value("Adam"), Value(-20.0), Value(rt::Date()), Value(false), Value::memo("")},
         {Value(3), Value("weg"), Value(0.0), Value(rt::Date()), Value(false), Value::memo("")}});
    rt::db::WorkArea& table = rt::db::area(1);
    rt::db::OpenOptions exclusive;
    exclusive.exclusive = true;
    EXPECT_TRUE(table.use(name("BEST.DBF"), exclusive));
    table.goTo(3);
    table.deleteRecord();
    rt::db::closeAll();
  }
  int call(std::vector<std::string> arguments) {
    out_.str("");
    err_.str("");
    return run(arguments, out_, err_);
  }
  std::ostringstream out_, err_;
};

TEST_F(DbtoolTest, StructurePrintsAFieldALine) {
  EXPECT_EQ(call({"structure", name("best.dbf")}), 0);
  EXPECT_EQ(out_.str(), "AUFTRNR N 6 0\nNAME C 12 0\nBETRAG N 8 2\nTOD D 8 0\nOK L 1 0\nNOTIZ M 10 0\n");
}

TEST_F(DbtoolTest, DumpPrintsTheLiveRecordsAsCsv) {
  EXPECT_EQ(call({"dump", name("BEST")}), 0);
  EXPECT_EQ(out_.str(),
            "AUFTRNR,NAME,BETRAG,TOD,OK,NOTIZ\n"
            "12,\"Müller, Karl\",1.50,01.05.2024,T,\"Zeile 1\r\n\"\"zitiert\"\"\"\n"
            "7,Adam,-20.00,,F,\n");
}

TEST_F(DbtoolTest, IndexCheckAndSeek) {
  EXPECT_EQ(call({"index", name("BEST"), name("xauftrnr"), "str(auftrnr,6,0)"}), 0) << err_.str();
  EXPECT_EQ(call({"index", name("BEST"), name("xname"), "Upper(name)"}), 0) << err_.str();
  EXPECT_EQ(call({"check", name("BEST"), name("xauftrnr.ntx"), name("xname")}), 0) << err_.str();
  EXPECT_EQ(out_.str(), "OK\n");
  EXPECT_EQ(call({"seek", name("BEST"), name("xauftrnr"), "     7"}), 0);
  EXPECT_EQ(out_.str(), "2\n7,Adam,-20.00,,F,\n");
  EXPECT_EQ(call({"seek", name("BEST"), name("xname"), "MÜ"}), 0);
  EXPECT_EQ(out_.str().substr(0, 2), "1\n");
  EXPECT_EQ(call({"seek", name("BEST"), name("xauftrnr"), "    99"}), 1);
  EXPECT_EQ(out_.str(), "not found\n");
}

TEST_F(DbtoolTest, CheckNamesWhatIsWrong) {
  EXPECT_EQ(call({"index", name("BEST"), name("xauftrnr"), "str(auftrnr,6,0)"}), 0);
  // A record changed behind the index's back.
  rt::db::WorkArea& table = rt::db::area(1);
  rt::db::OpenOptions exclusive;
  exclusive.exclusive = true;
  ASSERT_TRUE(table.use(name("BEST"), exclusive));
  table.goTo(2);
  table.put("AUFTRNR", Value(8));
  table.close();
  EXPECT_EQ(call({"check", name("BEST"), name("xauftrnr")}), 1);
  EXPECT_NE(err_.str().find("Satz 2"), std::string::npos) << err_.str();
  EXPECT_EQ(call({"check", name("BEST"), name("fehlt")}), 1);
}

TEST_F(DbtoolTest, WrongCallsAndMissingFiles) {
  EXPECT_EQ(call({}), 2);
  EXPECT_EQ(call({"dump"}), 2);
  EXPECT_EQ(call({"tanz", "x"}), 2);
  EXPECT_EQ(call({"dump", name("fehlt")}), 2);
  EXPECT_FALSE(err_.str().empty());
}

}  // namespace
}  // namespace dbtool
