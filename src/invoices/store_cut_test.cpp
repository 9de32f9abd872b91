// The save of the invoice editor and of the cost statement is whole or not at
// all, whatever write it is cut at: the order lines, their triples and change
// log, the case's totals with theirs.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "invoices/editor_dialog.h"
#include "invoices/invoices.h"
#include "invoices/invoices_testing.h"
#include "rt/db/db.h"
#include "rt/db/store_testing.h"
#include "rt/gui/gui.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "tables/catalogue.h"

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
