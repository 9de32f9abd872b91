/*
 * Checks the merge first on plain values, then through EditBase on a real table, where a spawned
 * process plays the other station. A test normally calls load(), lets the other station write, and
 * then calls save(); that order makes the base older than the disk. The fixture holds the base and
 * the shown values side by side, since an entry form writes back what it shows and not what the
 * base holds. Where no question may arise, the rule passed in throws.
 */
#include "rt/db/edit_base.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/db/process_testing.h"

namespace rt::db {
namespace {

using testing::exitCode;
using testing::Signal;
using testing::spawn;

TEST(MergeEdit, KeepsWhatEachStationChangedAndAsksWhereBothDid) {
  struct Case {
    const char* name;
    const char* base;
    const char* disk;
    const char* mine;
    bool keepMine;
    const char* written;
    bool asked;
  };
  // Each row gives base, disk and mine, the rule's answer, then the value expected and whether the
  // rule was asked. Only the last two rows have three different values, so only they reach the
  // rule.
  const Case cases[] = {
      {"nobody changed it", "a", "a", "a", true, "a", false},
      {"only here", "a", "a", "b", true, "b", false},
      {"only there", "a", "c", "a", true, "c", false},
      {"both alike", "a", "b", "b", true, "b", false},
      {"both, this one stands", "a", "c", "b", true, "b", true},
      {"both, the other one stands", "a", "c", "b", false, "c", true},
  };
  for (const Case& c : cases) {
    bool asked = false;
    const std::vector<Value> written =
        mergeEdit({Value(c.base)}, {Value(c.disk)}, {Value(c.mine)}, [&](const Clash& clash) {
          asked = true;
          EXPECT_EQ(clash.position, 1) << c.name;
          EXPECT_EQ(clash.mine.text(), c.mine) << c.name;
          EXPECT_EQ(clash.theirs.text(), c.disk) << c.name;
          return c.keepMine;
        });
    EXPECT_EQ(written.at(0).text(), c.written) << c.name;
    EXPECT_EQ(asked, c.asked) << c.name;
  }
}

TEST(MergeEdit, WithoutABaseThisStationsValuesStandWhole) {
  // The empty base differs in size from the other two, so mergeEdit returns before it compares
  // anything: the disk's c and 2 are ignored and the empty rule is never called.
  const std::vector<Value> written = mergeEdit({}, {Value("c"), Value(2)}, {Value("b"), Value(1)}, {});
  EXPECT_EQ(written.at(0).text(), "b");
  EXPECT_EQ(written.at(1).num(), 1);
}

const Structure kLayout = {{"NR", 'N', 6}, {"BERUF", 'C', 20}, {"GEBORT", 'C', 20}, {"NOTIZ", 'M', 10}};

class EditBaseTest : public testing::TableTest {
 protected:
  EditBaseTest() {
    // Record 1 starts with blank BERUF and GEBORT and the memo "alt"; the tests below rely on
    // these as the base values.
    testing::makeTable(file("T.DBF"), kLayout, {{Value(1), Value(""), Value(""), Value::memo("alt")}});
    EXPECT_TRUE(cases().use("t"));
  }
  static WorkArea& cases() { return area(1); }

  // Another station writes the fields into record 1 and commits.
  static void otherStationWrites(const std::vector<std::pair<const char*, Value>>& fields) {
    // The exit code tells which step failed in the other process: 1 for opening the table, 2 for
    // locking the record.
    pid_t other = spawn([&] {
      WorkArea& table = area(50);
      if (!table.use("t", {.alias = "OTHER"})) return 1;
      table.goTo(1);
      if (!table.lock()) return 2;
      for (const auto& [field, value] : fields) table.put(field, value);
      table.commit();
      return 0;
    });
    ASSERT_EQ(exitCode(other), 0);
  }

  // As an entry form saves: the record locked (read afresh), every field it
  // shows (all but the memo) written from what it shows, `typed` over the
  // values it read.
  void save(const std::vector<std::pair<const char*, Value>>& typed, const ClashRule& rule, Array* image = nullptr) {
    ASSERT_TRUE(cases().lock());
    base_.write(
        cases(),
        [&] {
          // Fields count from 1 and shown_ from 0, so field 2, BERUF, comes from shown_[1]. Going
          // up to 3 leaves out NOTIZ, field 4.
          for (int n = 1; n <= 3; ++n) cases().put(n, shown_.at(static_cast<std::size_t>(n - 1)));
          for (const auto& [field, value] : typed) cases().put(field, value);
        },
        rule, image);
    cases().commit();
    cases().unlockAll();
  }

  // Base and shown values are taken from the same state of the record; a difference between them
  // would look like something typed here.
  void load() {
    cases().goTo(1);
    base_.take(cases());
    shown_ = recordValues(cases());
  }

  // Reads through an opening of its own in area 60, so the station's record position and base stay
  // untouched. It is closed again so that the next call can open it anew.
  static std::string onDisk(const char* field) {
    WorkArea& reader = area(60);
    EXPECT_TRUE(reader.use("t", {.alias = "READER"}));
    reader.goTo(1);
    std::string text = trim(reader.get(field).text());
    reader.close();
    return text;
  }

  EditBase base_;
  std::vector<Value> shown_;
};

TEST_F(EditBaseTest, TheSecondStationsSaveKeepsTheFirstStationsChange) {
  load();
  // BERUF is blank in the base and in what the form writes, so the disk's value wins. NOTIZ is not
  // written by the form at all and simply stays in the record, but it still differs from the base
  // and so must reach the image.
  otherStationWrites({{"BERUF", Value("Schreiner")}, {"NOTIZ", Value::memo("neu dort")}});
  Array image(shown_.begin(), shown_.end());
  save(
      {{"GEBORT", Value("Hamm")}}, [](const Clash&) -> bool { throw std::logic_error("nothing to ask"); }, &image);
  EXPECT_EQ(onDisk("BERUF"), "Schreiner");
  EXPECT_EQ(onDisk("GEBORT"), "Hamm");
  EXPECT_EQ(onDisk("NOTIZ"), "neu dort");
  // The image now differs from the record only by this station's change.
  EXPECT_EQ(trim(image.at(1).text()), "Schreiner");
  // GEBORT stays blank in the image because the disk still matched the base there; the typed
  // "Hamm" remains visible as this station's change.
  EXPECT_EQ(trim(image.at(2).text()), "");
  EXPECT_EQ(image.at(3).text(), "neu dort");
}

TEST_F(EditBaseTest, AFieldBothChangedIsAskedAndTheAnswerStands) {
  // The second round starts from the "Soest" saved by the first, so the names have to change: with
  // "Unna" on disk and "Werl" typed, all three values differ again.
  for (bool keepMine : {true, false}) {
    load();
    otherStationWrites({{"GEBORT", Value(keepMine ? "Hamm" : "Unna")}});
    std::vector<Clash> asked;
    save({{"GEBORT", Value(keepMine ? "Soest" : "Werl")}}, [&](const Clash& clash) {
      asked.push_back(clash);
      return keepMine;
    });
    ASSERT_EQ(asked.size(), 1u) << keepMine;
    EXPECT_EQ(asked[0].position, 3);
    EXPECT_EQ(trim(asked[0].theirs.text()), keepMine ? "Hamm" : "Unna");
    EXPECT_EQ(trim(asked[0].mine.text()), keepMine ? "Soest" : "Werl");
    EXPECT_EQ(onDisk("GEBORT"), keepMine ? "Soest" : "Unna");
  }
}

TEST_F(EditBaseTest, TheBaseFollowsTheStationsOwnWrites) {
  load();
  // This moves the base for BERUF from blank to "Tischler". Had it stayed blank, the next save
  // would see blank, "Tischler" and "Maurer", three different values, and ask.
  save({{"BERUF", Value("Tischler")}}, {});
  // Changed here a second time, with nobody else in between: nothing to ask.
  save({{"BERUF", Value("Maurer")}}, [](const Clash&) -> bool { throw std::logic_error("nothing to ask"); });
  EXPECT_EQ(onDisk("BERUF"), "Maurer");
}

TEST_F(EditBaseTest, AWriteOfOneFieldLeavesTheOtherStationsChangesForTheNextSave) {
  load();
  otherStationWrites({{"BERUF", Value("Schreiner")}});
  ASSERT_TRUE(cases().lock());
  // Only GEBORT moves in the base. BERUF stays blank there although the record already says
  // "Schreiner"; otherwise the blank that the next save writes would pass for a change made here
  // and wipe out the profession.
  base_.write(cases(), [] { cases().put("GEBORT", Value("Hamm")); }, {});
  cases().unlockAll();
  // The entry fields still show the profession as read; nothing was typed there.
  save({{"GEBORT", Value("Hamm")}}, [](const Clash&) -> bool { throw std::logic_error("nothing to ask"); });
  EXPECT_EQ(onDisk("BERUF"), "Schreiner");
  EXPECT_EQ(onDisk("GEBORT"), "Hamm");
}

TEST_F(EditBaseTest, WhatARoutineWritesIsThisStationsAndWhatItLeftIsNot) {
  load();
  otherStationWrites({{"BERUF", Value("Schreiner")}});
  ASSERT_TRUE(cases().lock());
  // follow() compares the record just before and just after the routine, so NOTIZ enters the base
  // as "vom Dialog" while "Schreiner", present before it ran, does not.
  base_.follow(cases(), [] { cases().put("NOTIZ", Value::memo("vom Dialog")); });
  cases().unlockAll();
  Array image(shown_.begin(), shown_.end());
  save(
      {}, [](const Clash&) -> bool { throw std::logic_error("nothing to ask"); }, &image);
  EXPECT_EQ(onDisk("BERUF"), "Schreiner");
  EXPECT_EQ(onDisk("NOTIZ"), "vom Dialog");
  EXPECT_EQ(trim(image.at(1).text()), "Schreiner");
  // Disk and base agree on the memo after follow(), so save() leaves the image's old text alone.
  EXPECT_EQ(image.at(3).text(), "alt") << "the routine's change is recorded as this station's";
}

TEST_F(EditBaseTest, ABaseOfAnotherRecordIsNone) {
  ASSERT_TRUE(cases().appendBlank());
  cases().put("NR", Value(2));
  cases().put("GEBORT", Value("Unna"));
  cases().commit();
  cases().unlockAll();
  // The base comes from record 1 and the write goes to record 2. Compared with each other, blank,
  // "Unna" and "Hamm" would be a clash and the rule would throw; the differing record number makes
  // write() skip the merge.
  load();
  cases().goTo(2);
  ASSERT_TRUE(cases().lock());
  base_.write(
      cases(), [] { cases().put("GEBORT", Value("Hamm")); },
      [](const Clash&) -> bool { throw std::logic_error("nothing to ask"); });
  EXPECT_EQ(trim(cases().get("GEBORT").text()), "Hamm");
  cases().unlockAll();
}

}  // namespace
}  // namespace rt::db
