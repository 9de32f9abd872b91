#include "rt/gui/work_area_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "rt/db/process_testing.h"
#include "rt/gui/panels_testing.h"

namespace rt::gui {
namespace {

class WorkAreaModelTest : public testing::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    model.addColumn(column("bez", "Leistung"));
    model.addColumn(column("art", "Art-Nr."));
  }

  // Zeile 100 .. Zeile 159 after the four articles, each with its own number.
  void addLines() {
    for (int n = 0; n < 60; ++n) {
      ASSERT_TRUE(area().appendBlank());
      area().put("bez", Value("Zeile " + std::to_string(100 + n)));
      area().put("art", Value("A" + std::to_string(n)));
    }
    area().unlockAll();
  }

  // A change another station makes and commits through its own opening.
  void atAnotherStation(const std::function<bool(db::WorkArea&)>& change) {
    const pid_t other = db::testing::spawn([&] {
      db::WorkArea& art = db::area(50);
      if (!art.use(name("art.dbf"), {.alias = "ANDERE", .indexes = {name("artbez.ntx")}})) return 1;
      if (!change(art)) return 2;
      art.commit();
      return 0;
    });
    ASSERT_EQ(db::testing::exitCode(other), 0);
  }

  std::vector<db::RecNo> rows() const {
    std::vector<db::RecNo> records;
    for (int row = 0; row < model.rowCount(); ++row) records.push_back(model.recordAt(row));
    return records;
  }

  WorkAreaModel model{kArea};
};

// Records another station appends or deletes between two readings: each
// reading has the records then in the order, the deleted ones left out, and
// every row shows its own record.
TEST_F(WorkAreaModelTest, AnotherStationsAppendsAndDeletionsShowAtTheNextReading) {
  model.refresh();
  ASSERT_EQ(rows(), (std::vector<db::RecNo>{3, 2, 1, 4}));
  atAnotherStation([](db::WorkArea& art) {
    for (const char* name : {"Kranz", "Bahre"}) {
      if (!art.appendBlank()) return false;
      art.put("bez", Value(name));
      art.unlockAll();
    }
    art.goTo(2);
    if (!art.lock()) return false;
    art.deleteRecord();
    return true;
  });
  EXPECT_TRUE(model.look());
  EXPECT_EQ(rows(), (std::vector<db::RecNo>{3, 6, 5, 1, 4}));
  EXPECT_EQ(model.text(1, 0), "Bahre");
  EXPECT_EQ(model.text(2, 0), "Kranz");
  EXPECT_EQ(model.currentRow(), 0);
  atAnotherStation([](db::WorkArea& art) {
    art.goTo(6);
    if (!art.lock()) return false;
    art.deleteRecord();
    return true;
  });
  model.refresh();
  EXPECT_EQ(rows(), (std::vector<db::RecNo>{3, 5, 1, 4}));
  EXPECT_EQ(model.text(1, 0), "Kranz");
  EXPECT_EQ(model.text(3, 0), "Urne");
  EXPECT_EQ(area().recNo(), 3u);
}

// Rows are read as the view asks for them, in any order, each showing its own
// record, and the area is left as it stood, flags included.
TEST_F(WorkAreaModelTest, RowsReadOutOfOrderShowTheirOwnRecords) {
  addLines();
  ASSERT_FALSE(area().seek(Value("Zz"), false));
  model.refresh();
  ASSERT_EQ(model.rowCount(), 64);
  struct Case {
    int row;
    const char* name;
    const char* article;
  };
  for (const Case& wanted : {Case{63, "Zeile 159", "A59"}, Case{30, "Zeile 126", "A26"}, Case{4, "Zeile 100", "A0"},
                             Case{63, "Zeile 159", "A59"}}) {
    SCOPED_TRACE(wanted.row);
    EXPECT_EQ(model.text(wanted.row, 0), wanted.name);
    EXPECT_EQ(model.text(wanted.row, 1), wanted.article);
  }
  EXPECT_EQ(model.text(0, 0), "Anzeige");
  EXPECT_TRUE(area().eof());
  EXPECT_FALSE(area().found());
  EXPECT_EQ(model.currentRow(), -1);
}

// A row the view has not shown yet shows its record as it is when shown.
TEST_F(WorkAreaModelTest, ARowShownLateShowsTheRecordAsItIsThen) {
  area().goTo(1);
  model.refresh();
  area().goTo(4);
  ASSERT_TRUE(area().lock());
  area().put("art", Value("U-2"));
  area().commit();
  area().unlockAll();
  area().goTo(1);
  model.look();
  EXPECT_EQ(model.text(model.rowOf(4), 1), "U-2");
  EXPECT_EQ(area().recNo(), 1u);
}

// The current record's key changed before its row was ever shown: the look
// cannot compare it with what the row showed and puts it in its new place.
TEST_F(WorkAreaModelTest, ACurrentRecordRenamedBeforeItWasShownMovesToItsPlace) {
  area().goTo(4);  // Urne, the last row
  model.refresh();
  ASSERT_TRUE(area().lock());
  area().put("bez", Value("Abschied"));
  area().commit();
  EXPECT_TRUE(model.look());
  EXPECT_EQ(model.rowOf(4), 0);
  EXPECT_EQ(model.text(0, 0), "Abschied");
  EXPECT_EQ(model.currentRow(), 0);
}

}  // namespace
}  // namespace rt::gui
