#include <gtest/gtest.h>

#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/expr/expr_testing.h"
#include "rt/expr/expression.h"

namespace rt::expr {
namespace {

using testing::evaluated;

// The case table in area 1 and the order lines in area 3, as the program has them.
class Fields : public db::testing::TableTest {
 protected:
  void SetUp() override {
    db::testing::makeTable(file("best.dbf"), {{"AUFTRNR", 'N', 6, 0}, {"NAME", 'C', 10, 0}, {"NOTIZ", 'M', 10, 0}},
                           {{Value(4711), Value("Meier"), Value::memo("erste Zeile")}});
    db::testing::makeTable(file("auftr.dbf"), {{"AUFTRNR", 'N', 6, 0}, {"BETRAG", 'N', 10, 2}, {"NAME", 'C', 4, 0}},
                           {{Value(4711), Value(123.456), Value("Zeil")}, {Value(4711), Value(7), Value("Zwei")}});
    open(3, "auftr");
    open(1, "best");
  }

  void open(int number, const char* table) {
    db::OpenOptions options;
    options.exclusive = true;
    db::select(number);
    ASSERT_TRUE(db::current().use(name(table), options));
    db::current().goTop();
  }

  Memvars::PrivateScope scope{memvars()};
};

TEST_F(Fields, AreReadInTheSelectedAreaWithTheirWidths) {
  EXPECT_EQ(evaluated("auftrnr"), "N:4711");
  EXPECT_EQ(evaluated("str(auftrnr)"), "C:  4711");
  EXPECT_EQ(evaluated("name"), "C:Meier     ");
  EXPECT_EQ(evaluated("NOTIZ"), "M:erste Zeile");
  EXPECT_EQ(evaluated("type('notiz')"), "C:M");
  db::select(3);
  EXPECT_EQ(evaluated("betrag"), "N:123.46");
  EXPECT_EQ(evaluated("str(betrag)"), "C:    123.46");
  EXPECT_EQ(evaluated("name"), "C:Zeil");
}

TEST_F(Fields, AreReadInOtherAreasByAliasOrNumber) {
  EXPECT_EQ(evaluated("auftr->betrag + 3->betrag"), "N:246.92");
  EXPECT_EQ(evaluated("str(3->betrag)"), "C:    123.46");
  EXPECT_EQ(evaluated("best->name + field->name"), "C:Meier     Meier     ");
  EXPECT_THROW(evaluate("auftr->notiz"), Error);
  EXPECT_THROW(evaluate("5->name"), Error);
  EXPECT_THROW(evaluate("300->name"), Error);
  EXPECT_THROW(evaluate("field->gibtsnicht"), Error);
}

// A field hides a named value of the same name; M-> reaches the value.
TEST_F(Fields, ComeBeforeNamedValues) {
  scope.declare("name", "Wert");
  scope.declare("nAnzahl", 2);
  EXPECT_EQ(evaluated("name"), "C:Meier     ");
  EXPECT_EQ(evaluated("M->name"), "C:Wert");
  EXPECT_EQ(evaluated("auftrnr * nAnzahl"), "N:9422");
  db::current().close();
  EXPECT_EQ(evaluated("name"), "C:Wert");
}

// A compiled key follows the table of the moment, whichever place the field has there.
TEST_F(Fields, AreFoundAgainWhenTheAreaHoldsAnotherTable) {
  auto compiled = compile("name");
  EXPECT_EQ(compiled->evaluate().text(), "Meier     ");
  db::select(3);
  EXPECT_EQ(compiled->evaluate().text(), "Zeil");
  db::current().skip();
  EXPECT_EQ(compiled->evaluate().text(), "Zwei");
  db::area(1).close();
  open(3, "best");
  EXPECT_EQ(compiled->evaluate().text(), "Meier     ");
  db::current().close();
  EXPECT_THROW(compiled->evaluate(), Error);
}

// A name that is no field of the table reaches the named value only while that table is open.
TEST_F(Fields, AreLookedUpAgainForEveryOpeningOfATable) {
  scope.declare("betrag", "Wert");
  auto compiled = compile("betrag");
  EXPECT_EQ(compiled->evaluate().text(), "Wert");
  db::area(3).close();
  open(1, "auftr");
  EXPECT_EQ(compiled->evaluate().num(), 123.46);
  open(1, "best");
  EXPECT_EQ(compiled->evaluate().text(), "Wert");
}

// Texts and memos joined in a row of "+" read as the fields do one by one.
TEST_F(Fields, JoinAsCharacterText) {
  EXPECT_EQ(evaluated("name + notiz + str(auftrnr)"), "C:Meier     erste Zeile  4711");
  EXPECT_EQ(evaluated("notiz + name"), "C:erste ZeileMeier     ");
  EXPECT_EQ(evaluated("best->name + 3->name + field->name"), "C:Meier     ZeilMeier     ");
  try {
    evaluate("notiz + auftrnr");
    FAIL();
  } catch (const Error& error) {
    EXPECT_NE(std::string(error.what()).find("M + N"), std::string::npos) << error.what();
  }
  db::current().skip();
  EXPECT_EQ(evaluated("name + name"), "C:                    ");
}

// An index build appends each key to its own buffer: the same text as the
// value, any other value handed back with the buffer as it was.
TEST_F(Fields, AppendAsTheyEvaluate) {
  for (const char* text : {"upper(name + notiz)", "upper(notiz)", "lower(name) + str(auftrnr)", "upper(upper(name))",
                           "name + notiz + str(auftrnr)", "upper(name) + 3->name", "auftrnr + 1",
                           "upper(name) = 'MEIER'", "notiz + name"}) {
    const Value value = compile(text)->evaluate();
    std::string key = "x";
    Value other;
    const bool appended = compile(text)->appendText(key, other);
    EXPECT_EQ(appended, value.type() == Type::Character) << text;
    EXPECT_EQ(key, appended ? "x" + value.text() : "x") << text;
    if (!appended) {
      EXPECT_EQ(testing::describe(other), testing::describe(value)) << text;
    }
  }
  for (const char* text : {"upper(auftrnr)", "name + auftrnr", "upper(name + auftrnr)"}) {
    std::string key = "x";
    Value other;
    EXPECT_THROW(static_cast<void>(compile(text)->appendText(key, other)), Error) << text;
  }
}

// An index build cuts a key of text fields alone straight from the record:
// the fields' bytes through their tables must give what the evaluator gives.
TEST_F(Fields, GiveTheKeyFieldsOfAKeyOfTextFieldsAlone) {
  db::testing::makeTable(file("adr.dbf"), {{"NAME", 'C', 8, 0}, {"VNAME", 'C', 6, 0}, {"NR", 'N', 4, 0}},
                         {{Value("m\x81ller"), Value("J\x94rg"), Value(7)}});
  open(2, "adr");
  memvars().set("TEXT", Value("frei"));
  for (const char* text : {"name", "upper(name)", "upper(name + vname)", "lower(name) + upper(vname)",
                           "upper(lower(name))", "vname + name + vname"}) {
    std::vector<db::KeyField> fields;
    ASSERT_TRUE(compile(text)->keyFields(fields)) << text;
    std::string key;
    for (const db::KeyField& field : fields)
      for (char c : db::current().characterText(field.position))
        key += static_cast<char>(field.image[static_cast<unsigned char>(c)]);
    EXPECT_EQ(key, compile(text)->evaluate().text()) << text;
  }
  for (const char* text : {"nr", "str(nr)", "trim(name)", "name + 'x'", "upper(name) + str(nr)", "1->name", "adr->name",
                           "text", "upper(text)", "substr(name, 2)"}) {
    std::vector<db::KeyField> fields;
    EXPECT_FALSE(compile(text)->keyFields(fields)) << text;
  }
}

TEST_F(Fields, ReadBlankAtTheEnd) {
  db::current().skip();
  ASSERT_TRUE(db::current().eof());
  EXPECT_EQ(evaluated("name"), "C:          ");
  EXPECT_EQ(evaluated("auftrnr"), "N:0");
  EXPECT_EQ(evaluated("empty(notiz)"), "L:T");
}

TEST_F(Fields, TakeAssignments) {
  EXPECT_EQ(evaluated("name := 'Schulze'"), "C:Schulze");
  EXPECT_EQ(evaluated("3->betrag := 3->betrag * 2"), "N:246.92");
  EXPECT_EQ(db::current().get("NAME").text(), "Schulze   ");
  EXPECT_EQ(db::area(3).get("BETRAG").num(), 246.92);
  EXPECT_THROW(evaluate("auftrnr := 'x'"), Error);
}

// A field named by a variable: the macro, or FieldGet of FieldPos.
TEST_F(Fields, AreNamedByVariables) {
  scope.declare("b_g", "betrag");
  db::select(3);
  EXPECT_EQ(evaluated("&b_g"), "N:123.46");
  EXPECT_EQ(evaluated("FieldGet(FieldPos(b_g))"), "N:123.46");
  EXPECT_EQ(evaluated("&b_g := 5"), "N:5");
  EXPECT_EQ(db::current().get("BETRAG").num(), 5);
}

}  // namespace
}  // namespace rt::expr
