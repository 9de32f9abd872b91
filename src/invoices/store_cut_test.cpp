// The save of the invoice editor and of the cost statement is whole or not at
// all, whatever write it is cut at: the order lines, their triples and change
// log, the case's totals with theirs.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "invoices/editor_dialog.h"
#include "invoices/invoices.h"
#include "invoices/invoices_testing.h"
#include "rt/console/console_testing.h"
#include "rt/core/collation.h"
#include "rt/core/value.h"
#include "rt/db/db.h"
#include "rt/db/process_testing.h"
#include "rt/db/store_testing.h"
#include "rt/gui/gui.h"
#include "rt/os/file.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "tables/catalogue.h"
#include "tables/whole_store.h"

namespace invoices {
namespace {

tables::Record line(const char* rn, const char* article, const char* text, double euro, const char* number) {
  return {{"RN", rn}, {"ZUGR_Z_ST", article}, {"BEZEICH", text}, {"BETRAGEU", euro}, {"ZEILE", number}};
}

class StoreCut : public testing::InvoiceTest {
 protected:
  StoreCut() {
    addLines({line(" ", "1000", "Sarg", 1000, " 1"), line(" ", "1500", "Blumen", 20, " 2"),
              line("3", "1000", "", 1000, " 1"), line("3", "1500", "", 20, " 2")});
    for (const char* log : {"FAUFTR", "FBEST"})
      rt::db::createTable(std::string("C:\\QIRA\\TTFL\\") + log,
                          tables::changeLogLayout(structure("t" + std::string(log + 1))));
    keepDrive();
  }

  // Every table the save writes, read by the index files it keeps.
  static std::vector<rt::db::testing::Watched> written() {
    std::vector<rt::db::testing::Watched> tables;
    for (const char* name : {"auftr", "best", "tauftr", "tbest", "TTFL\\FAUFTR", "TTFL\\FBEST"}) {
      rt::db::testing::Watched table{"C:\\QIRA\\" + std::string(name)};
      if (const tables::TableSpec* spec = tables::findTable(name))
        for (const tables::IndexSpec& index : spec->indexes) table.indexes.push_back("C:\\QIRA\\" + index.file);
      tables.push_back(table);
    }
    return tables;
  }
};

// The first line becomes the grave and a third line is added: one record
// rewritten, one left as it was, one appended, the totals changed.
TEST_F(StoreCut, CutAtAnyWriteEveryTableIsAsBeforeOrAsAfterTheSave) {
  const struct {
    const char* editor;
    bool (*open)();
  } editors[] = {{"invoiceEditor", [] { return Rech3Eingabe("  4711", nullptr); }},
                 {"costStatement", [] { return Rech5Eingabe("  4711", nullptr); }}};
  for (const auto& editor : editors) {
    SCOPED_TRACE(editor.editor);
    rt::db::testing::CutStore cut;
    cut.tables = written();
    cut.reset = [this] { restoreDrive(); };
    // Every fourth write: each cut runs the editor at a station of its own.
    cut.next = [](std::size_t at) { return at + 4; };
    // As a station on another case in the case form holds them.
    cut.heldElsewhere = {"C:\\QIRA\\auftr", "C:\\QIRA\\best"};
    cut.store = [this, &editor] {
      openCase();
      EXPECT_TRUE(run(editor.editor, editor.open,
                      [](EditorDialog& dialog) {
                        retype(dialog, "zugr_z_st", "2850");
                        press(dialog, rt::gui::kEnter);
                        click(dialog, "insert");
                        retype(dialog, "zugr_z_st", "2900");
                        press(dialog, rt::gui::kEnter);
                        press(dialog, rt::gui::fKey(10));
                      },
                      {}));
    };
    EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(cut), 8u);
    if (HasFailure()) return;
  }
}

// A save cut off once it wrote its tables, before its journal went: the
// notice of its take-back names the store and the tables the clerk knows,
// never the editor's scratch table, which no save takes along; the scratch
// table goes with the take-back.
TEST_F(StoreCut, ASaveCutOffIsToldByTheTablesTheClerkKnowsAndLeavesNoScratchTable) {
  const struct {
    const char* editor;
    bool (*open)();
    const char* store;
  } editors[] = {{"invoiceEditor", [] { return Rech3Eingabe("  4711", nullptr); }, "Rechnung zu Auftrag 4711"},
                 {"costStatement", [] { return Rech5Eingabe("  4711", nullptr); }, "Aufstellung zu Auftrag 4711"}};
  // Taken back by the start, or before it by the start's first opening of
  // a table (as the start dialog's) or by any station's.
  const struct {
    const char* name;
    void (*takeBack)();
  } recoveries[] = {{"by the next start", [] { rt::db::settleStores(); }},
                    {"by the next opening", [] { ASSERT_TRUE(rt::db::area(9).use("C:\\QIRA\\best")); }}};
  tables::tellStoresTakenBack();
  for (const auto& recovery : recoveries) {
    for (const auto& editor : editors) {
      SCOPED_TRACE(std::string(editor.editor) + ", taken back " + recovery.name);
      restoreDrive();
      const pid_t station = rt::db::testing::spawn([&] {
        // The case's totals go last, with the store's held writes.
        rt::os::setChangeHook([](const std::filesystem::path& changed) {
          static bool totals = false;
          const std::string name = rt::upper(changed.filename().string());
          totals = totals || name == "BEST.DBF";
          if (totals && name.ends_with(".JNL")) ::kill(::getpid(), SIGKILL);
        });
        openCase();
        return run(editor.editor, editor.open,
                   [](EditorDialog& dialog) {
                     // A line put in before the second numbers the lines after it anew.
                     press(dialog, rt::gui::kDown);
                     click(dialog, "insert");
                     retype(dialog, "zugr_z_st", "2900");
                     press(dialog, rt::gui::kEnter);
                     press(dialog, rt::gui::fKey(10));
                   },
                   {})
                   ? 0
                   : 1;
      });
      ASSERT_EQ(rt::db::testing::exitCode(station), -1);
      std::string told;
      console_.look([&] {
        for (const std::string& row : rt::console::testing::screenLines(console_.console().screen()))
          told += rt::trim(row) + "\n";
      });
      readAndEnter();
      recovery.takeBack();
      rt::db::closeAll();
      EXPECT_TRUE(console_.scriptDone());
      EXPECT_NE(told.find("Die Speicherung \"" + std::string(editor.store) + "\""), std::string::npos) << told;
      EXPECT_NE(told.find("Sie ist ganz zurückgenommen:"), std::string::npos) << told;
      EXPECT_NE(told.find(" in C:\\QIRA\\auftr.DBF"), std::string::npos) << told;
      for (std::size_t at = told.find(" in C:\\"); at != std::string::npos; at = told.find(" in C:\\", at + 1)) {
        const std::string table = told.substr(at + 4, told.find_first_of(" \n│", at + 4) - at - 4);
        EXPECT_TRUE(table == "C:\\QIRA\\auftr.DBF" || table == "C:\\QIRA\\best.DBF" ||
                    table == "C:\\QIRA\\tauftr.DBF" || table == "C:\\QIRA\\tbest.DBF" ||
                    table.starts_with("C:\\QIRA\\TTFL\\"))
            << table << " told in\n"
            << told;
      }
      EXPECT_FALSE(anyFile("auf3") || anyFile("auf5")) << ::testing::PrintToString(files());
    }
  }
  rt::db::setStoreTakenBack({});
}

// The first save recorded for the exchange makes the change logs: cut at any
// write, each is there whole or not at all, nothing of its making beside it,
// nor the station's lists of its scratch files and its locks.
TEST_F(StoreCut, CutAtAnyWriteTheChangeLogsTheSaveMakesAreWholeOrNotThere) {
  rt::db::closeAll();
  for (const char* log : {"FAUFTR", "FBEST"})
    for (const char* ending : {".DBF", ".DBT"})
      if (const std::string file = std::string("C:\\QIRA\\TTFL\\") + log + ending; rt::os::fileExists(file)) {
        ASSERT_EQ(rt::os::eraseFile(file), 0) << file;
      }
  keepDrive();
  rt::db::testing::CutStore cut;
  cut.tables = written();
  cut.reset = [this] { restoreDrive(); };
  // Every third write: each cut runs the editor at a station of its own.
  cut.next = [](std::size_t at) { return at + 3; };
  cut.store = [this] {
    rt::db::listHeldRecords();
    openCase();
    EXPECT_TRUE(run(
        "invoiceEditor", [] { return Rech3Eingabe("  4711", nullptr); },
        [](EditorDialog& dialog) {
          retype(dialog, "zugr_z_st", "2850");
          press(dialog, rt::gui::kEnter);
          press(dialog, rt::gui::fKey(10));
        },
        {}));
  };
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(cut), 8u);
}

}  // namespace
}  // namespace invoices
