// The case form's stores with the recorder itself, cut off at each of their
// writes: case 1, "Schulte", typed over with "Schultemann" and PgDn.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "caseops/caseops_testing.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/check.h"
#include "rt/db/process_testing.h"
#include "rt/db/settings.h"
#include "rt/db/store_testing.h"
#include "rt/db/tablefiles.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"
#include "rt/gui/keys.h"
#include "rt/os/file.h"
#include "tables/catalogue.h"
#include "tables/tables_testing.h"
#include "tables/whole_store.h"

namespace caseops {
namespace {

using rt::db::testing::exitCode;
using rt::db::testing::spawn;
using Texts = std::vector<std::string>;

constexpr int kName = 5;         // NAME
constexpr int kProfession = 10;  // BERUF
constexpr const char* kStore = "Speichern zu Auftrag 1";

class CaseSaveCut : public testing::CaseOpsTest {
 protected:
  CaseSaveCut() {
    useRecorder();
    append("best", {{{"AUFTRNR", 2.0}, {"NAME", "Adler"}},
                    {{"AUFTRNR", 1.0}, {"NAME", "Schulte"}},
                    {{"AUFTRNR", 3.0}, {"NAME", "Zander"}}});
    rt::db::createTable("C:\\QIRA\\TTFL\\FBEST", tables::changeLogLayout(structure("tbest")));
    keepDrive();
  }

  // Case 1's name typed over with "Schultemann", then PgDn.
  static void typeOver(QWidget& form) {
    typeInto(form, kName, "Schultemann");
    rt::gui::testing::press(fieldWidget(form, kName), rt::gui::kPgDn);
  }
  // The form on case 1 saved so, and left by the end question's No.
  void saveInForm() {
    showCaseOne();
    leaveForm(typeOver);
    rt::db::closeAll();
  }

  // The case set open, the form to show case 1 as the last case shown.
  void showCaseOne() {
    openCases();
    rt::memvars().set("cPubAuf", "     1");
  }

  // What an index file of best says against the table: nothing when whole.
  static Texts indexFaults(const char* index) {
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use("C:\\QIRA\\best", {.alias = "PRUEFEN"}));
    Texts faults = rt::db::checkIndex(area, rt::db::tablePath(std::string("C:\\QIRA\\") + index, ".NTX"));
    area.close();
    return faults;
  }
};

// Cut at any write, beside none, one or two stations that have best open
// with its indexes: the case, its triple, its change log and both indexes as
// before the save or as after it; the next start tells the save by the case.
// The same for the questionnaire, which stores its answers with the case.
TEST_F(CaseSaveCut, CutAtAnyWriteTheCaseItsTripleAndItsIndexesAreWholeOrAsBefore) {
  fake("Radio", [](std::vector<rt::Value>&) {
    rt::db::area(1).put("SONST1", rt::Value("Zufrieden"));
    return rt::Value();
  });
  struct Kind {
    const char* name;
    testing::Step step;
    std::size_t holders;
    std::string store;
  };
  const Kind kinds[] = {
      {"PgDn", typeOver, 2, kStore},
      {"the questionnaire",
       [](QWidget& form) {
         typeInto(form, kProfession, "Maurer");
         rt::gui::testing::press(form, rt::gui::alt('R'));
         QCoreApplication::sendPostedEvents();
       },
       1, "Fragebogen zu Auftrag 1"},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    std::vector<std::string> told;
    rt::db::testing::CutStore run;
    run.tables = tables::testing::watched({"best", "tbest", "TTFL\\FBEST"});
    run.reset = [this] { restoreDrive(); };
    run.store = [&] {
      showCaseOne();
      leaveForm(kind.step);
      rt::db::closeAll();
    };
    run.recover = [&told] {
      rt::db::StoreTakenBackObserver quiet;
      quiet = rt::db::setStoreTakenBack([&](const rt::db::StoreTakenBack& back) {
        told.push_back(back.description);
        quiet(back);
      });
      rt::db::settleStores();
      rt::db::setStoreTakenBack(quiet);
    };
    run.heldElsewhere = {"C:\\QIRA\\best"};
    run.holders = kind.holders;
    EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 8u);
    EXPECT_FALSE(told.empty());
    for (const std::string& store : told) EXPECT_EQ(store, kind.store);
    if (HasFailure()) return;
  }
}

// A second station shows case 1 in its form while this one's save is cut
// off; its own save afterwards takes the cut one back, finds both indexes
// whole with the case's key, and stores and records its change.
TEST_F(CaseSaveCut, ASecondStationSavingTheCaseAfterTheCutFindsItsIndexesWhole) {
  std::size_t toldBack = 0;
  for (std::size_t cut = 1;; ++cut) {
    SCOPED_TRACE("cut before write " + std::to_string(cut));
    restoreDrive();
    // What the second station is told, one line each.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> heard(std::tmpfile(), std::fclose);
    rt::db::testing::Signal shown, go;
    const pid_t second = spawn(
        [&] {
          rt::db::setStoreTakenBack(
              [&](const rt::db::StoreTakenBack& back) { std::fprintf(heard.get(), "%s\n", back.description.c_str()); });
          rt::db::setIndexRebuilt(
              [&](const std::filesystem::path& index) { std::fprintf(heard.get(), "%s\n", index.c_str()); });
          showCaseOne();
          leaveForm([&](QWidget& form) {
            shown.send();
            go.receive();
            typeInto(form, kProfession, "Maurer");
            rt::gui::testing::press(fieldWidget(form, kProfession), rt::gui::kPgDn);
          });
          rt::db::closeAll();
          std::fflush(heard.get());
          return ::testing::Test::HasFailure() ? 1 : 0;
        },
        std::chrono::seconds(60));
    shown.receive();
    const int code = exitCode(spawn(
        [&] {
          rt::db::testing::killBeforeChange(cut);
          saveInForm();
          return 0;
        },
        std::chrono::seconds(60)));
    go.send();
    ASSERT_EQ(exitCode(second), 0);
    if (code == 0) break;
    ASSERT_EQ(code, -1);
    EXPECT_EQ(indexFaults("xname"), Texts{});
    EXPECT_EQ(indexFaults("xauftrnr"), Texts{});
    const Texts names = column("best", "NAME");
    EXPECT_TRUE(names == (Texts{"Adler", "Schulte", "Zander"}) || names == (Texts{"Adler", "Schultemann", "Zander"}))
        << ::testing::PrintToString(names);
    EXPECT_EQ(column("best", "BERUF"), (Texts{"", "Maurer", ""}));
    // One triple of case 1 holds both saves that stand; its third record
    // holds only what changed.
    EXPECT_EQ(column("tbest", "AUFTRNR"), Texts(3, "1"));
    EXPECT_EQ(column("tbest", "NAME"), (Texts{"Schulte", names[1], names[1] == "Schulte" ? "" : names[1]}));
    EXPECT_EQ(column("tbest", "BERUF"), (Texts{"", "Maurer", "Maurer"}));
    // Told only of the cut save, by its name.
    std::rewind(heard.get());
    for (char line[512]; std::fgets(line, sizeof line, heard.get()) != nullptr; ++toldBack)
      EXPECT_EQ(std::string(line), std::string(kStore) + "\n");
    if (HasFailure()) break;
  }
  EXPECT_GT(toldBack, 0u);
}

// The keys that write the case and send it on, followed by the form's
// leaving save, cut at any write: what they wrote into the case never stands
// without a triple that carries it, and both indexes stay whole.
TEST_F(CaseSaveCut, WhatTheKeysWroteNeverStandsWithoutATripleThatCarriesIt) {
  struct Kind {
    const char* name;
    int key;
    std::vector<std::pair<std::string, testing::Step>> windows;
    const char* field;
    const char* written;
  };
  const Kind kinds[] = {
      {"the remote deletion",
       rt::gui::shift(rt::gui::fKey(12)),
       {{"messageBox", click("ok")}, {"messageBox", click("ok")}},
       "NAME",
       "#Schulte"},
      {"the transfer",
       rt::gui::shift(rt::gui::fKey(11)),
       {{"messageBox", click("ok")}, {"messageBox", press(rt::gui::kEnter)}, {"valueForm", press(rt::gui::fKey(10))}},
       "BERUF",
       "Maurer"},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    std::size_t stood = 0;
    for (std::size_t cut = 1;; ++cut) {
      SCOPED_TRACE("cut before write " + std::to_string(cut));
      restoreDrive();
      const int code = exitCode(spawn(
          [&] {
            rt::db::testing::killBeforeChange(cut);
            showCaseOne();
            leaveForm(
                [&](QWidget& form) {
                  typeInto(form, kProfession, "Maurer");
                  rt::gui::testing::press(form, kind.key);
                  QCoreApplication::sendPostedEvents();
                },
                kind.windows);
            rt::db::closeAll();
            return 0;
          },
          std::chrono::seconds(60)));
      const rt::db::StoreTakenBackObserver quiet = rt::db::setStoreTakenBack([](const rt::db::StoreTakenBack&) {});
      rt::db::settleStores();
      rt::db::setStoreTakenBack(quiet);
      EXPECT_EQ(indexFaults("xname"), Texts{});
      EXPECT_EQ(indexFaults("xauftrnr"), Texts{});
      const Texts tracked = column("tbest", kind.field);
      if (column("best", kind.field)[1] == kind.written) {
        ++stood;
        EXPECT_NE(std::find(tracked.begin(), tracked.end(), kind.written), tracked.end())
            << ::testing::PrintToString(tracked);
      }
      if (code == 0 || HasFailure()) break;
      ASSERT_EQ(code, -1);
    }
    EXPECT_GT(stood, 0u);
  }
}

// The start after a cut tells the save by its name and the case.
TEST_F(CaseSaveCut, TheStartAfterACutTellsTheSaveByTheCase) {
  // Cut before its first write of the tracking table: the case is written.
  rt::db::testing::killBeforeChange(0);
  saveInForm();
  const auto& changes = rt::db::testing::changesNoted();
  std::size_t cut = 1;
  while (cut <= changes.size() && rt::upper(changes[cut - 1].filename().string()) != "TBEST.DBF") ++cut;
  rt::os::setChangeHook(nullptr);
  ASSERT_LE(cut, changes.size());
  restoreDrive();
  ASSERT_EQ(exitCode(spawn([&] {
              rt::db::testing::killBeforeChange(cut);
              saveInForm();
              return 0;
            })),
            -1);
  Texts shown;
  console_.look([&] {
    for (int row = 0; row < 25; ++row) shown.push_back(screenLine(row));
  });
  readAndEnter();
  const rt::db::StoreTakenBackObserver before = rt::db::setStoreTakenBack({});
  tables::tellStoresTakenBack();
  rt::db::settleStores();
  rt::db::setStoreTakenBack(before);
  const std::string screen = ::testing::PrintToString(shown);
  EXPECT_NE(screen.find("Die Speicherung \"Speichern zu Auftrag 1\""), std::string::npos) << screen;
  EXPECT_NE(screen.find("Sie ist ganz zurückgenommen"), std::string::npos) << screen;
  EXPECT_EQ(column("best", "NAME"), (Texts{"Adler", "Schulte", "Zander"}));
}

}  // namespace
}  // namespace caseops
