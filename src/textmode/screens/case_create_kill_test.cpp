#include <gtest/gtest.h>

#include <QMessageBox>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "caseops/caseops.h"
#include "rt/console/keys.h"
#include "rt/db/process_testing.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/os/file.h"
#include "textmode/screens/screens_testing.h"

namespace screens {
namespace {

using rt::Value;
using rt::console::key::Enter;
using rt::console::key::Esc;
using Texts = std::vector<std::string>;

constexpr int kMostKillPoints = 60;
constexpr std::chrono::seconds kStationLimit(60);

// A station killed at a write of "Anlegen", a new case (false) or a new
// pre-need contract (true), as the frame runs it from its menu: 4711 is there,
// 5001 is being made; then another station makes 5001 again where it was
// lost, else 5002.
class KilledCreate : public testing::ScreenTest, public ::testing::WithParamInterface<bool> {
 protected:
  KilledCreate() {
    caseops::registerRoutines();
    fake("Radio", [](std::vector<Value>&) {
      rt::db::current().put("sonst1", "Radio");
      return Value();
    });
    append(table(), {{{"AUFTRNR", 4711.0}, {"NAME", "Vorhanden"}}});
    keepDrive();
  }

  static bool preNeed() { return GetParam(); }
  static const char* table() { return preNeed() ? "vbest" : "best"; }
  static const char* tracking() { return preNeed() ? "tvbest" : "tbest"; }

  // "Anlegen" of `number` from the menu, stored with j at both confirmations,
  // and the frame left.
  void create(int number) {
    console_.type("1").type(std::to_string(number)).press(Enter);
    firstPage(true);
    console_.type("j");
    secondPage();
    console_.type("j").type("!").press(Enter).press(Esc);
    run(preNeed() ? "VPRBEST" : "PRBEST");
    rt::db::closeAll();
  }

  std::vector<std::filesystem::path> changesOfACreate() {
    rt::db::testing::killBeforeChange(0);
    create(5001);
    std::vector<std::filesystem::path> changes = rt::db::testing::changesNoted();
    rt::os::setChangeHook(nullptr);
    EXPECT_TRUE(console_.scriptDone());
    restoreDrive();
    return changes;
  }

  // The numbers of the records that are not deleted.
  static Texts live() {
    Texts numbers;
    for (const std::string& number : records(table(), "AUFTRNR"))
      if (!number.ends_with("*")) numbers.push_back(number);
    return numbers;
  }
  // The case number of each whole triple of the tracking table.
  Texts tracked() {
    const Texts records = column(tracking(), "AUFTRNR");
    Texts numbers;
    for (std::size_t after = 1; after + 1 < records.size(); after += 3) numbers.push_back(records[after]);
    return numbers;
  }
  bool whole() { return column(tracking(), "AUFTRNR").size() % 3 == 0; }
  static long triples(const char* number, const Texts& tracked) {
    return std::count(tracked.begin(), tracked.end(), number);
  }

  // Another station's create after the kill; a triple the killed station left
  // half written is repaired first, with the recorder's message.
  void nextStationCreates(int number) {
    std::string said;
    rt::gui::testing::DialogScript script;
    if (!whole())
      script.then("messageBox", [&](QWidget& box) {
        said = static_cast<QMessageBox&>(box).text().toStdString();
        rt::gui::testing::press(box, rt::gui::kEnter);
      });
    const bool repaired = !whole();
    create(number);
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_TRUE(script.done());
    if (repaired) {
      EXPECT_EQ(said, "Fehler bei der Datenzusammenstellung! Rufen Sie SOFORT den Programmierer an!");
    }
  }
};

// Where to kill: at each write when there are few, else at an even spread.
std::vector<std::size_t> killPoints(std::size_t changes) {
  std::vector<std::size_t> points;
  const std::size_t step = std::max<std::size_t>(1, (changes + kMostKillPoints - 1) / kMostKillPoints);
  for (std::size_t point = 1; point <= changes; point += step) points.push_back(point);
  if (points.back() != changes) points.push_back(changes);
  return points;
}

// Wherever the station is cut off, no record counts without its number, none
// blank, none without the triple that sends it to the head office, and no
// triple is left for a case that stays deleted; the next station's create
// works, and a case typed again is sent once.
TEST_P(KilledCreate, LeavesNoLiveRecordWithoutItsNumberOrItsTriple) {
  const std::vector<std::filesystem::path> changes = changesOfACreate();
  ASSERT_GT(changes.size(), 3u) << "the create writes more than once";
  int stored = 0;
  int trackedOnly = 0;
  const std::vector<std::size_t> points = killPoints(changes.size());
  for (const std::size_t point : points) {
    SCOPED_TRACE("killed before write " + std::to_string(point) + " of " + std::to_string(changes.size()) + ", to " +
                 changes[point - 1].filename().string());
    restoreDrive();
    const pid_t station = rt::db::testing::spawn(
        [&] {
          rt::db::testing::killBeforeChange(point);
          create(5001);
          return 0;
        },
        kStationLimit);
    ASSERT_EQ(rt::db::testing::exitCode(station), -1);
    const Texts killed = live();
    const bool made = killed == Texts{"4711", "5001"};
    EXPECT_TRUE(made || killed == Texts{"4711"}) << ::testing::PrintToString(killed);
    if (made) {
      EXPECT_EQ(triples("5001", tracked()), 1) << "stored, but not sent";
    }
    stored += made;
    trackedOnly += !made && triples("5001", tracked()) > 0;
    EXPECT_EQ(trackedOnly, 0) << "sent, but left deleted";
    nextStationCreates(made ? 5002 : 5001);
    EXPECT_EQ(live(), made ? Texts({"4711", "5001", "5002"}) : Texts({"4711", "5001"}));
    const Texts sent = tracked();
    EXPECT_EQ(triples("5001", sent), 1);
    EXPECT_EQ(triples("5002", sent), made ? 1 : 0);
    EXPECT_TRUE(whole());
    if (HasFailure()) return;
  }
  std::printf("%s killed before %zu of its %zu writes: %d stored whole, %d sent but left deleted\n",
              preNeed() ? "contract" : "case", points.size(), changes.size(), stored, trackedOnly);
}

INSTANTIATE_TEST_SUITE_P(CaseAndContract, KilledCreate, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Contract" : "Case"; });

}  // namespace
}  // namespace screens
