/*
 * Calls the exchange routines through the registry, as callers by name do, and checks what crosses
 * that border: images changed in place, the memory variables n4 and nDiff, and the effect of
 * arguments given or left out. One test goes further and saves through the case form, to show that
 * a save there reaches the recorder. The fixture registers the routines and opens the case tables
 * before each test body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "caseform/caseform.h"
#include "exchange/exchange.h"
#include "exchange/exchange_testing.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/expr/registry.h"
#include "rt/gui/dialog.h"
#include "rt/gui/text_part.h"
#include "tables/opener.h"
#include "tables/table_sets.h"

namespace exchange {
namespace {

using rt::db::RecNo;
using Strings = std::vector<std::string>;

class RegistrationTest : public testing::ExchangeTest {
 protected:
  RegistrationTest() {
    registerRoutines();
    openCases();
  }
  static rt::Value call(std::string_view name, std::vector<rt::Value> arguments) {
    // The vector is this function's own, but array values in it share their elements with the
    // caller's, so a routine can still change the caller's image.
    return rt::expr::routines().call(name, arguments);
  }
};

TEST_F(RegistrationTest, TheHiddenValuesTravelBesideTheArguments) {
  const RecNo line = add(2, {{"AUFTRNR", 4711}, {"BB", "3"}, {"NAME1", "Alt"}});
  const rt::Value before = call("SatzGet", {rt::Value(2), rt::Value(static_cast<double>(line))});
  ASSERT_TRUE(before.isArray());
  // A wrong key on purpose: SatzDiff has to put 4711 from the after image back into this array.
  before.elements()[0] = rt::Value(0);
  rt::Value after = call("SatzGet", {rt::Value(2), rt::Value(static_cast<double>(line))});
  after.elements()[2] = rt::Value("Neu");

  rt::db::select(2);
  rt::memvars().set("nDiff", 0);
  rt::memvars().set("n4", 0);
  const rt::Value difference = call("SatzDiff", {rt::Value(2), before, after, rt::Value("2")});
  // nDiff counts fields from 1, so the change at index 2 is reported as 3. Field 2 is equal in
  // both images and therefore nil in the difference.
  EXPECT_EQ(rt::memvars().number("nDiff"), 3);
  EXPECT_EQ(before.elements()[0].num(), 4711);  // the caller's before image
  EXPECT_TRUE(difference.elements()[1].isNil());

  rt::memvars().set("nDiff", 7);  // nothing differs: left as it was
  call("SatzDiff", {rt::Value(2), after, after, rt::Value("2")});
  EXPECT_EQ(rt::memvars().number("nDiff"), 7);

  // The same table is opened in each area in turn, which shows that n4 follows from the area
  // number and not from the table.
  for (auto [area, n4] : {std::pair{11, 4}, std::pair{10, 4}, std::pair{12, 0}}) {
    rt::db::select(area);
    tables::DBaufmachen("tvv", "", "E");
    ASSERT_TRUE(rt::db::current().appendBlank());
    call("SatzPut", {rt::Value(area), rt::Value(1), after, rt::Value("0")});
    EXPECT_EQ(rt::memvars().number("n4"), n4) << area;
    rt::db::current().close();
  }
}

TEST_F(RegistrationTest, ASaveRecordedByNameLeavesItsTripleAndItsLog) {
  const RecNo record = add(1, {{"AUFTRNR", 4711}, {"NAME", "Alt"}});
  const rt::Value image = call("SatzGet", {rt::Value(1), rt::Value(static_cast<double>(record))});
  // Opened before the change, because Trckng throws when no store is running. The before image had
  // to be fetched earlier still.
  rt::db::Transaction store("Speichern");
  change(1, {{"NAME", "Neu"}});
  EXPECT_TRUE(call("Trckng", {rt::Value(1), rt::Value(static_cast<double>(record)), image, rt::Value("B")}).logical());
  store.commit();
  EXPECT_EQ(column("tbest", "NAME"), (Strings{"Alt", "Neu", "Neu"}));
  EXPECT_EQ(records("TTFL\\FBEST"), 3);
}

TEST_F(RegistrationTest, ACaseSavedInTheCaseFormLeavesItsTripleAndItsLog) {
  add(1, {{"AUFTRNR", 4711}, {"NAME", "Meier"}});
  rt::memvars().set("schdat", "1111110");
  tables::DATEI();
  rt::db::select(1);
  script_ = std::make_unique<rt::gui::testing::DialogScript>();
  // Runs when the form opens: it replaces the name and closes the form. There is no separate save
  // step, so closing must store and record the case.
  script_->then("caseForm", [](QWidget& form) {
    QWidget* name = rt::gui::testing::find(form, "field5");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    dynamic_cast<rt::gui::TextPart&>(*name).setData("Neumann");
    static_cast<rt::gui::Dialog&>(form).postClose();
  });
  caseform::best4p("Bestattungsfall");
  EXPECT_TRUE(script_->done());
  EXPECT_EQ(column("tbest", "NAME"), (Strings{"Meier", "Neumann", "Neumann"}));
  EXPECT_EQ(records("TTFL\\FBEST"), 3);
}

TEST_F(RegistrationTest, AnyArgumentTransfersWithoutAQuestion) {
  add(1, {{"AUFTRNR", 4711}});
  add(2, {{"AUFTRNR", 4711}, {"BB", "1"}});
  // The number 0 is not nil, so it suppresses the question just as the text does. Two runs give
  // two triples per record, hence 6 in each table.
  for (const rt::Value& argument : {rt::Value("ohne Abfrage"), rt::Value(0)}) call("TTausBEST", {argument});
  EXPECT_EQ(records("tbest"), 6);
  EXPECT_EQ(records("tvv"), 6);
  // Case 4711 lies between 4000 and 5000, so its triple is appended once more: 6 + 3 = 9.
  call("TTausBVA", {rt::Value(4000), rt::Value(5000), rt::Value(4)});  // "  4711"
  EXPECT_EQ(records("tbest"), 9);
}

}  // namespace
}  // namespace exchange
