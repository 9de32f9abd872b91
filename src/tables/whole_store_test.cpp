/*
 * Checks the notices a clerk gets when a store does not go through: one cut off and taken back
 * later, one given up while waiting for another station, and one that fails halfway. The first
 * test calls the installed observer with hand-made StoreTakenBack values and compares the rows on
 * the scripted console. The other two run storeWhole, compare the lines it hands to a callback and
 * then look at the table itself. Keys and screen captures are queued before the call that uses
 * them. The observer and the lock wait are set in rt::db, outside the fixture, so a test that
 * swaps one puts it back.
 */
#include "tables/whole_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/console/console_testing.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/db/transaction.h"
#include "rt/os/paths.h"
#include "tables/opener.h"
#include "tables/tables_testing.h"

namespace tables {
namespace {

using namespace rt::literals;
using testing::OtherStation;

// The constructor has the observer under test installed, and the destructor sets an empty one so
// that it does not outlast the test.
class StoresTakenBack : public testing::InstallationTest {
 protected:
  StoresTakenBack() { tellStoresTakenBack(); }
  ~StoresTakenBack() override { rt::db::setStoreTakenBack({}); }

  // The screen's rows that hold text, trimmed and without frames, as the clerk reads them.
  std::vector<std::string> shownRows() {
    // A row of nothing but frame and blanks drops out, so the expected lists need no spacer rows.
    std::vector<std::string> rows;
    for (const std::string& line : rt::console::testing::screenLines(console_.console().screen())) {
      std::string row = line;
      // A frame character takes several bytes in UTF-8, so the erase uses the length of the whole
      // literal; taking out a single byte would leave broken text in the row.
      for (const char* frame : {"│", "─", "┌", "┐", "└", "┘"})
        for (std::size_t at; (at = row.find(frame)) != std::string::npos;) row.erase(at, std::string(frame).size());
      if (!rt::trim(row).empty()) rows.push_back(rt::trim(row));
    }
    return rows;
  }

  // The box's rows.
  std::vector<std::string> told(const rt::db::StoreTakenBack& back) {
    std::vector<std::string> rows;
    // The capture is queued ahead of the Enter, so it sees the box before that key closes it. Both
    // have to be in the script before tell(back) brings the box up.
    console_.look([&] { rows = shownRows(); });
    readAndEnter();
    // The setter returns the observer it replaces, which is how the test gets hold of the
    // installed one. It goes back in after the call, or the next case of the loop would fetch an
    // empty one.
    const rt::db::StoreTakenBackObserver tell = rt::db::setStoreTakenBack({});
    tell(back);
    rt::db::setStoreTakenBack(tell);
    EXPECT_TRUE(console_.scriptDone());
    return rows;
  }
};

// What a store cut off left is told by what was done with it: a colon only
// before the records it names, and the index files built anew after them.
TEST_F(StoresTakenBack, AreToldWithWhatWasGivenBackAndTheIndexFilesBuiltAnew) {
  const auto taken = [](std::vector<std::pair<std::string, std::size_t>> records, std::string takenBy,
                        std::vector<std::string> indexes,
                        std::vector<std::pair<std::string, std::size_t>> appendsLeft = {}) {
    rt::db::StoreTakenBack back{"Rechnung zu Auftrag 4711", "KASSE", "16.12.2026 01:25", std::move(records)};
    back.takenBy = std::move(takenBy);
    // An empty takenBy stands for this station; the time is then empty too, and the notice says
    // neither who took the store back nor when.
    back.takenAt = back.takenBy.empty() ? "" : "16.12.2026 01:26";
    back.indexesRebuilt = std::move(indexes);
    back.appendsLeft = std::move(appendsLeft);
    return back;
  };
  // Its journal damaged or cut short: nothing given back, the journal kept.
  const auto kept = [&taken](std::vector<std::pair<std::string, std::size_t>> tables, bool moreTables,
                             std::string takenBy) {
    // In a damaged report the tables are those that may hold parts of the store, so one with 0
    // records is still listed by name.
    rt::db::StoreTakenBack back = taken(std::move(tables), std::move(takenBy), {});
    back.damaged = true;
    // The list of tables is then incomplete. With auftr.DBF named, the notice adds a row starting
    // "und in Tabellen"; with no table named, the row starts at "Tabellen".
    back.moreTables = moreTables;
    back.keptAt = "M:\\QIRA\\JOURNAL\\DEFEKT\\0.JNL";
    return back;
  };
  rt::db::StoreTakenBack headless = kept({}, true, "");
  // Without description, station and start the notice opens with one general row instead of the
  // usual two.
  headless.description = headless.station = headless.started = "";
  // The counts choose the wording: auftr.DBF with 2 and art.DBF with 0 give "2 Sätze" for the
  // first and no row for the second, while 1 gives "1 Satz". When no record was given back, the
  // index list decides: with XAUFTR.NTX rebuilt the store is told as taken back, with no index as
  // never written.
  const struct {
    const char* what;
    // A count in appendsLeft does not reduce the one in the table list: 13 and 13 give both "13
    // Sätze" and "13 angefügte Sätze".
    rt::db::StoreTakenBack back;
    std::vector<std::string> told;
  } cases[] = {
      {"here",
       taken({{"M:\\QIRA\\auftr.DBF", 2}, {"M:\\QIRA\\art.DBF", 0}}, "", {}),
       {"Die Speicherung \"Rechnung zu Auftrag 4711\"", "an Station KASSE (16.12.2026 01:25) wurde unterbrochen.",
        "Sie ist ganz zurückgenommen:", "2 Sätze in M:\\QIRA\\auftr.DBF", "OK"}},
      {"at another station, the index alone",
       taken({{"M:\\QIRA\\auftr.DBF", 0}}, "BUERO", {"M:\\QIRA\\XAUFTR.NTX"}),
       {"Die Speicherung \"Rechnung zu Auftrag 4711\"", "an Station KASSE (16.12.2026 01:25) wurde unterbrochen.",
        "Station BUERO hat sie am 16.12.2026 01:26 ganz zurückgenommen.", "Index neu aufgebaut: M:\\QIRA\\XAUFTR.NTX",
        "OK"}},
      {"at another station, with a record",
       taken({{"M:\\QIRA\\auftr.DBF", 1}}, "BUERO", {"M:\\QIRA\\XAUFTR.NTX"}),
       {"Die Speicherung \"Rechnung zu Auftrag 4711\"", "an Station KASSE (16.12.2026 01:25) wurde unterbrochen.",
        "Station BUERO hat sie am 16.12.2026 01:26 ganz zurückgenommen:", "1 Satz in M:\\QIRA\\auftr.DBF",
        "Index neu aufgebaut: M:\\QIRA\\XAUFTR.NTX", "OK"}},
      {"cut before it changed a table, here",
       taken({{"M:\\QIRA\\lzu.DBF", 0}}, "", {}),
       {"Die Speicherung \"Rechnung zu Auftrag 4711\"", "an Station KASSE (16.12.2026 01:25) wurde unterbrochen.",
        "Sie ist nicht gespeichert: nichts davon war geschrieben.", "OK"}},
      {"cut before it changed a table, found at another station",
       taken({}, "BUERO", {}),
       {"Die Speicherung \"Rechnung zu Auftrag 4711\"", "an Station KASSE (16.12.2026 01:25) wurde unterbrochen.",
        "Sie ist nicht gespeichert: nichts davon war geschrieben.",
        "Festgestellt an Station BUERO am 16.12.2026 01:26.", "OK"}},
      {"its appends left in a table in use",
       taken({{"M:\\QIRA\\auftr.DBF", 13}}, "BUERO", {}, {{"M:\\QIRA\\auftr.DBF", 13}}),
       {"Die Speicherung \"Rechnung zu Auftrag 4711\"", "an Station KASSE (16.12.2026 01:25) wurde unterbrochen.",
        "Station BUERO hat sie am 16.12.2026 01:26 ganz zurückgenommen:", "13 Sätze in M:\\QIRA\\auftr.DBF",
        "Nur leer und gelöscht stehen noch:", "13 angefügte Sätze in M:\\QIRA\\auftr.DBF",
        "(die Datei war noch in Gebrauch).", "OK"}},
      {"its journal damaged",
       kept({{"M:\\QIRA\\auftr.DBF", 0}, {"M:\\QIRA\\art.DBF", 0}}, false, ""),
       {"Die Speicherung \"Rechnung zu Auftrag 4711\"", "an Station KASSE (16.12.2026 01:25) wurde unterbrochen.",
        "Ihr Journal ist beschädigt: sie ist nicht zurückgenommen.",
        "Ob davon etwas geschrieben ist, ist nicht bekannt.", "Teile davon können stehen in:", "M:\\QIRA\\auftr.DBF",
        "M:\\QIRA\\art.DBF", "Das Journal liegt in M:\\QIRA\\JOURNAL\\DEFEKT\\0.JNL", "OK"}},
      {"its journal cut short of its first table's count, found at another station",
       kept({{"M:\\QIRA\\auftr.DBF", 0}}, true, "BUERO"),
       {"Die Speicherung \"Rechnung zu Auftrag 4711\"", "an Station KASSE (16.12.2026 01:25) wurde unterbrochen.",
        "Ihr Journal ist beschädigt: sie ist nicht zurückgenommen.",
        "Ob davon etwas geschrieben ist, ist nicht bekannt.", "Teile davon können stehen in:", "M:\\QIRA\\auftr.DBF",
        "und in Tabellen, die das Journal nicht mehr nennt.", "Das Journal liegt in M:\\QIRA\\JOURNAL\\DEFEKT\\0.JNL",
        "Gefunden an Station BUERO am 16.12.2026 01:26.", "OK"}},
      {"its journal cut within its header",
       headless,
       {"Eine Speicherung an unbekannter Station wurde unterbrochen.",
        "Ihr Journal ist beschädigt: sie ist nicht zurückgenommen.",
        "Ob davon etwas geschrieben ist, ist nicht bekannt.", "Teile davon können stehen in:",
        "Tabellen, die das Journal nicht mehr nennt.", "Das Journal liegt in M:\\QIRA\\JOURNAL\\DEFEKT\\0.JNL", "OK"}},
      {"one append left",
       taken({{"M:\\QIRA\\best.DBF", 1}}, "", {}, {{"M:\\QIRA\\best.DBF", 1}}),
       {"Die Speicherung \"Rechnung zu Auftrag 4711\"", "an Station KASSE (16.12.2026 01:25) wurde unterbrochen.",
        "Sie ist ganz zurückgenommen:", "1 Satz in M:\\QIRA\\best.DBF", "Nur leer und gelöscht stehen noch:",
        "1 angefügter Satz in M:\\QIRA\\best.DBF", "(die Datei war noch in Gebrauch).", "OK"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(told(c.back), c.told);
  }
}

// A wait for another station answered No in a store: one notice, the
// store's, which names the store, the file and the station; outside a store
// the wait says it itself. Nothing of the store is written either way.
TEST_F(StoresTakenBack, AWaitGivenUpInAStoreIsToldOnceWithTheStore) {
  const rt::db::LockWait before = rt::db::setLockWait({});
  tellLockWaits();
  // This second swap takes out the wait that tellLockWaits has just installed, so that the test
  // can call it directly; the first swap saved what was set before.
  const rt::db::LockWait wait = rt::db::setLockWait({});
  // The store named here is the one holding the lock at LAGER. It appears in brackets in the
  // notice, apart from the store given up, "Zugang zu Artikel 1120".
  const rt::db::LockWaiting waiting{.file = "/daten/XLZU.NTX", .station = "LAGER", .store = "Inventur ab Artikel 1"};
  // Plays a lock attempt that fails: a true from again means trying once more, and a false, here
  // the answer No, becomes the Lock error that makes storeWhole give up.
  const auto givenUp = [&] {
    if (wait.again(waiting)) return;
    throw rt::Error(rt::Error::Kind::Lock, "LOCK", "Warten auf andere Station aufgegeben", waiting.file.string())
        .withSeverity(1);
  };
  std::vector<std::string> told;
  // Queued before storeWhole, because the question comes up while the store is running.
  console_.hesitate().type("n");
  const bool stored = storeWhole(
      "Zugang zu Artikel 1120",
      [&] {
        // Appending before the wait gives the store something to undo; the empty column checked
        // below shows that it was undone.
        append("lzu", {{{"ART_LEI", "1120"}}});
        givenUp();
        return true;
      },
      [&](const std::vector<std::string>& lines) { told = lines; });
  EXPECT_FALSE(stored);
  EXPECT_TRUE(console_.scriptDone());
  // Of /daten/XLZU.NTX only the file name is told. The callback gets its lines in code page 850,
  // so expected text with umlauts is converted, unlike the UTF-8 rows read from the screen above.
  EXPECT_EQ(told, (std::vector<std::string>{
                      "Zugang zu Artikel 1120 ist nicht gespeichert:", "Warten auf die Datei XLZU.NTX aufgegeben:",
                      "sie bleibt an der Station LAGER (Inventur ab Artikel 1) gesperrt.",
                      std::string("Es ist nichts davon geändert."_cp850)}));
  EXPECT_TRUE(column("lzu", "ART_LEI").empty());

  // Outside a store, where nothing is being stored: the wait's own question and notice.
  std::string question, box;
  // Outside a store two keys are needed, n for the question and Enter for the notice; inside it
  // the n was enough, as the notice went to the callback.
  console_
      .look([&] {
        for (const std::string& row : shownRows()) question += row + ' ';
      })
      .hesitate()
      .type("n")
      .look([&] { box = screenLine(12) + screenLine(13); })
      .hesitate()
      .type("\r");
  EXPECT_THROW(givenUp(), rt::Error);
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_NE(question.find("Nein bricht den Schritt ab."), std::string::npos) << question;
  EXPECT_EQ(question.find("gespeichert"), std::string::npos) << question;
  EXPECT_NE(box.find("Der Schritt ist abgebrochen."), std::string::npos) << box;
  // The fixture's destructor resets only the observer, so the lock wait is put back here.
  static_cast<void>(rt::db::setLockWait(before));
}

// A store given up while another station has its table open: the one record
// it appended stays, deleted and blank, and the notice says so in the
// singular, converted as the rest.
TEST_F(StoresTakenBack, AStoreGivenUpNamesTheOneAppendThatStays) {
  // Has to stay alive until the store has been given up, since the table being in use is what
  // keeps the append from being removed.
  const OtherStation holding([] { return rt::db::area(1).use("C:\\QIRA\\lzu"); });
  ASSERT_TRUE(holding.holding());
  std::vector<std::string> told;
  const bool stored = storeWhole(
      "Zugang zu Artikel 1020",
      [&] {
        DBaufmachen("lzu", "", "S");
        // A failed append ends the store as done, so the EXPECT_FALSE below fails rather than the
        // test passing without its record.
        if (!rt::db::current().appendBlank()) return true;
        rt::db::current().put("ART_LEI", rt::Value("1020"));
        // Thrown after the append and the put, so there is a change to take back. The notice
        // shortens the path to "(lzu.DBF)".
        throw rt::Error(rt::Error::Kind::File, "WRITE", std::string("Datenträger voll"_cp850),
                        rt::os::hostPath("C:\\QIRA\\lzu.DBF").string());
      },
      [&](const std::vector<std::string>& lines) { told = lines; });
  EXPECT_FALSE(stored);
  rt::db::closeAll();
  EXPECT_EQ(told, (std::vector<std::string>{
                      "Zugang zu Artikel 1020 ist nicht gespeichert:", std::string("Datenträger voll (lzu.DBF)"_cp850),
                      std::string("Es ist nichts davon gespeichert. Nur leer und gelöscht stehen noch:"_cp850),
                      std::string("1 angefügter Satz in C:\\QIRA\\lzu.DBF"_cp850),
                      std::string("(die Datei war noch in Gebrauch)."_cp850)}));
  // The record left behind counts as one blank entry, whereas the store given up in the test
  // before left no entry at all.
  ASSERT_EQ(column("lzu", "ART_LEI"), std::vector<std::string>{""});
  // The first byte of a DBF record is its deletion flag, '*' for a deleted one.
  EXPECT_EQ(recordBytes("lzu", 1)[0], '*');
}

}  // namespace
}  // namespace tables
