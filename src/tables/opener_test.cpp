#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/console/keys.h"
#include "rt/console/text_console.h"
#include "rt/core/busy.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/core/value.h"
#include "rt/db/db.h"
#include "tables/tables.h"
#include "tables/tables_testing.h"

namespace tables {
namespace {

using rt::console::key::Enter;
using testing::InstallationTest;
using testing::OtherStation;
using namespace rt::literals;

struct NameCase {
  const char* given;
  const char* table;
  const char* index;
};

TEST(OpenerNames, FollowTheDataDirectoryAndTheSettingsRule) {
  rt::memvars().set("cDatver", "M:\\QIRA\\");
  const NameCase cases[] = {
      {"mwstdat", "C:\\QIRA\\MWSTDAT", "M:\\QIRA\\mwstdat"},
      {"MWSTDAT", "C:\\QIRA\\MWSTDAT", "M:\\QIRA\\MWSTDAT"},
      {"MwStDat", "C:\\QIRA\\MWSTDAT", "M:\\QIRA\\MwStDat"},
      {"MWSTDAT.DBF", "M:\\QIRA\\MWSTDAT.DBF", "M:\\QIRA\\MWSTDAT.DBF"},
      {"C:\\QIRA\\mwstdat", "C:\\QIRA\\mwstdat", "C:\\QIRA\\mwstdat"},
      {"vv", "M:\\QIRA\\vv", "M:\\QIRA\\vv"},
      {"term.neu", "M:\\QIRA\\term.neu", "M:\\QIRA\\term.neu"},
      {"C:\\QIRA\\tbest0", "C:\\QIRA\\tbest0", "C:\\QIRA\\tbest0"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(tableName(c.given), c.table) << c.given;
    EXPECT_EQ(indexName(c.given), c.index) << c.given;
  }
  rt::memvars().releaseAll();
}

class OpenerTest : public InstallationTest {};

TEST_F(OpenerTest, ModeEOpensExclusivelyAndOtherModesFollowTheSetting) {
  const std::pair<const char*, bool> modes[] = {{"E", true}, {"EX", true}, {"e", false}, {"S", false}, {" ", false}};
  for (bool setting : {false, true}) {
    rt::db::setExclusiveUse(setting);
    for (const auto& [mode, exclusive] : modes) {
      DBaufmachen("vv", "", mode);
      EXPECT_EQ(rt::db::current().isExclusive(), exclusive || setting) << mode;
      EXPECT_EQ(rt::memvars().logical("vara"), exclusive) << mode;
      EXPECT_EQ(rt::memvars().number("upfehl"), 0);
    }
  }
}

// A station was killed while it wrote keys: the next opening that holds the
// table alone builds the index anew, and the user is told.
TEST_F(OpenerTest, AnIndexCutOffWhileWrittenIsRebuiltWithAMessage) {
  append("best", {{{"AUFTRNR", 7}, {"NAME", "Meier"}}, {{"AUFTRNR", 3}, {"NAME", "Adam"}}});
  const rt::db::IndexRebuilt before = rt::db::setIndexRebuilt({});
  tellIndexRebuilds();
  rt::db::markIndexesOutOfDate({"C:\\QIRA\\xauftrnr"});
  console_.look([this] {
    bool told = false;
    for (int row = 0; row < 25; ++row)
      told = told || screenLine(row).find("Die Indexdatei XAUFTRNR.NTX war beim Schreiben unterbrochen worden.") !=
                         std::string::npos;
    EXPECT_TRUE(told);
  });
  console_.type("\r");
  DBaufmachen("best", "xauftrnr", "S");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_TRUE(rt::db::current().seek(rt::Value("     7")));
  EXPECT_EQ(rt::db::current().recNo(), 1u);
  rt::db::setIndexRebuilt(before);
}

// A station was killed while it wrote keys of a table that this one holds
// open: while this one builds the index anew a box says so, and the run goes
// on with the screen as it was.
TEST_F(OpenerTest, AnIndexCutOffWhileTheTableIsOpenIsRebuiltUnderANotice) {
  append("best", {{{"AUFTRNR", 7}, {"NAME", "Meier"}}, {{"AUFTRNR", 3}, {"NAME", "Adam"}}});
  const rt::db::IndexRebuilding before = rt::db::setIndexRebuilding({});
  tellIndexRebuilds();
  const rt::db::IndexRebuilding notice = rt::db::setIndexRebuilding({});
  std::string shown;
  rt::db::setIndexRebuilding([&](const std::filesystem::path& index, bool done) {
    notice(index, done);
    if (!done)
      for (int row = 9; row <= 13; ++row) shown += screenLine(row) + "\n";
  });
  DBaufmachen("best", "xauftrnr", "S");
  rt::console::console().write(11, 0, "Auftrag vor dem Kasten");
  rt::db::markIndexesOutOfDate({"C:\\QIRA\\xauftrnr"});

  EXPECT_TRUE(rt::db::current().seek(rt::Value("     7")));
  EXPECT_EQ(rt::db::current().recNo(), 1u);
  EXPECT_NE(shown.find("Die Indexdatei XAUFTRNR.NTX war beim Schreiben"), std::string::npos) << shown;
  EXPECT_NE(shown.find("unterbrochen worden. Sie wird jetzt neu aufgebaut."), std::string::npos) << shown;
  EXPECT_EQ(rt::trimRight(screenLine(11)), "Auftrag vor dem Kasten");
  EXPECT_TRUE(console_.scriptDone());
  rt::db::setIndexRebuilding(before);
}

// Another station's hold told each second: every screen a window is told to
// show has the notice whole, never the screen under it for a moment, until
// the wait ends and gives that screen back.
TEST_F(OpenerTest, AWaitNoticeDrawnAnewEachSecondIsNeverShownHalfDrawn) {
  const rt::db::LockWait before = rt::db::setLockWait({});
  tellLockWaits();
  const rt::db::LockWait wait = rt::db::setLockWait({});
  rt::console::Console& console = rt::console::console();
  console.write(12, 12, "Auftrag unter dem Kasten");
  std::vector<std::string> shown;
  console.screen().setObserver([&] {
    std::string line = screenLine(12);
    for (std::size_t frame; (frame = line.find("│")) != std::string::npos;) line.erase(frame, std::string("│").size());
    shown.push_back(rt::trim(line));
  });
  rt::db::LockWaiting waiting{.file = "/daten/XAUFAUF.NTX", .station = "KASSE", .store = "Rechnung zu Auftrag 199"};
  for (int seconds : {0, 1, 2}) {
    waiting.seconds = seconds;
    wait.told(&waiting);
  }
  wait.told(nullptr);
  EXPECT_EQ(shown, (std::vector<std::string>{"Bitte warten ... seit 0 Sekunden", "Bitte warten ... seit 1 Sekunde",
                                             "Bitte warten ... seit 2 Sekunden", "Auftrag unter dem Kasten"}));
  static_cast<void>(rt::db::setLockWait(before));
}

TEST_F(OpenerTest, AnIndexBecomesTheOnlyOrderAndABareIndexNameIsInTheDataDirectory) {
  EXPECT_TRUE(rt::db::current().use("C:\\QIRA\\best"));
  rt::db::current().openIndex("C:\\QIRA\\xname");
  DBaufmachen("C:\\QIRA\\best", "xauftrnr", "S");
  EXPECT_EQ(rt::db::current().indexCount(), 1);
  EXPECT_EQ(rt::db::current().indexKey(), "str(auftrnr,6,0)");
  DBaufmachen("best", "", "S");
  EXPECT_EQ(rt::db::current().indexCount(), 0);
}

TEST_F(OpenerTest, ASecondCopyOfAnOpenTableOpensUnderAnAliasOfItsOwn) {
  rt::db::select(1);
  DBaufmachen("best", "xauftrnr", "S");
  rt::db::select(11);
  DBaufmachen("best", "xname", "S", "BESTSUCH");
  EXPECT_EQ(rt::db::area(11).alias(), "BESTSUCH");
  EXPECT_EQ(rt::db::area(11).indexKey(), "Upper(name)");
  EXPECT_EQ(rt::db::area(1).alias(), "BEST");
}

// The rows of the screen as one text, frames left out, so that a box's
// lines cut at their words read as the sentences they are.
std::string screenText(const rt::console::Screen& screen) {
  std::string text;
  for (std::string line : rt::console::testing::screenLines(screen)) {
    for (const char* frame : {"│", "─", "┌", "┐", "└", "┘"})
      for (std::size_t at; (at = line.find(frame)) != std::string::npos;)
        line.replace(at, std::string(frame).size(), " ");
    if (!rt::trim(line).empty()) text += rt::trim(line) + " ";
  }
  return text;
}

// The wait notices the screen shows while it lives, each text once.
class ShownNotices {
 public:
  ShownNotices() : screen_(rt::console::console().screen()) {
    screen_.setObserver([this] {
      const std::string text = screenText(screen_);
      if (text.find("Bitte warten") != std::string::npos && (texts.empty() || texts.back() != text))
        texts.push_back(text);
    });
  }
  ~ShownNotices() { screen_.setObserver({}); }
  ShownNotices(const ShownNotices&) = delete;
  ShownNotices& operator=(const ShownNotices&) = delete;

  // The seconds the notices counted, in series each counted from 0 on.
  std::vector<std::vector<int>> series() const {
    std::vector<std::vector<int>> counted;
    for (const std::string& notice : texts) {
      const int seconds = std::stoi(notice.substr(notice.find("seit ") + 5));
      if (counted.empty() || seconds < counted.back().back()) counted.emplace_back();
      if (counted.back().empty() || counted.back().back() != seconds) counted.back().push_back(seconds);
    }
    return counted;
  }

  std::vector<std::string> texts;

 private:
  rt::console::Screen& screen_;
};

// Two series of five seconds, each counted from 0 a second at a time and
// told from the first on: `held`, as the question after each names it too.
void expectWaitedTwiceThenAsked(const ShownNotices& notices, const std::vector<std::string>& asked, double waited,
                                const std::string& held) {
  ASSERT_FALSE(notices.texts.empty());
  EXPECT_NE(notices.texts.front().find(held + " Bitte warten ... seit 0 Sekunden"), std::string::npos)
      << notices.texts.front();
  const std::vector<std::vector<int>> series = notices.series();
  ASSERT_EQ(series.size(), 2u);
  for (const std::vector<int>& counted : series) {
    EXPECT_EQ(counted.front(), 0);
    EXPECT_GE(counted.back(), 5);
    EXPECT_GE(counted.size(), 5u) << "seconds left out";
  }
  // A loaded machine stretches the waits; a third series would not fit.
  EXPECT_GT(waited, 9.5);
  EXPECT_LT(waited, 15);
  ASSERT_EQ(asked.size(), 2u);
  for (const std::string& text : asked) {
    EXPECT_NE(text.find("Datensatz ist schon gesperrt"), std::string::npos) << text;
    EXPECT_NE(text.find(held + " Weitermachen? (Nein beendet das Programm)"), std::string::npos) << text;
    EXPECT_EQ(text.find("Bitte warten"), std::string::npos) << "the notice stays under the question";
  }
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A table another station has open alone, as the year start's open for
// itself alone meets one: told from the first half second on by the station
// and what it does, the seconds counting, then asked for after five seconds.
TEST_F(OpenerTest, ATableHeldElsewhereIsToldByStationAndWhatItDoesThenAsked) {
  OtherStation other([] {
    rt::db::listHeldRecords();
    rt::db::setStationName("KASSE");
    rt::db::setStationActivity(std::string("8.3 Eröffnen der neuen Lagerzugangs-Datei"_cp850));
    return rt::db::area(1).use("C:\\QIRA\\vv", {.exclusive = true});
  });
  ASSERT_TRUE(other.holding());
  std::vector<std::string> asked;
  const auto question = [&] { asked.push_back(screenText(console_.console().screen())); };
  console_.look(question).hesitate().type("j").look(question).hesitate().type("n");
  const ShownNotices notices;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(DBaufmachen("vv", "", "S"), rt::ProgramEnd);
  const double waited = secondsSince(start);
  EXPECT_TRUE(console_.scriptDone());
  expectWaitedTwiceThenAsked(
      notices, asked, waited,
      "VV.DBF ist an der Station KASSE (8.3 Eröffnen der neuen Lagerzugangs-Datei) allein geöffnet.");
}

// What each kind of wait waits for, named with every station that holds it
// and what it does there: an open for this station alone, a shared one, an
// append held up by a file lock or by a store's appends.
TEST_F(OpenerTest, EveryWaitNamesWhatItWaitsForAndWhoHoldsIt) {
  append("art", {{{"ART_LEI", "  1020"}}});
  struct Holder {
    const char* station;  // none: a station without a list (an older version)
    const char* doing;
    std::function<bool(rt::db::WorkArea&)> hold;
  };
  const auto open = [](bool alone) {
    return [alone](rt::db::WorkArea& area) { return area.use("C:\\QIRA\\art", {.exclusive = alone}); };
  };
  const auto waitToOpen = [](bool alone) { return [alone] { return Net_use("C:\\QIRA\\art", alone, 1); }; };
  const auto waitToAppend = [] {
    DBaufmachen("art", "", "S");
    return ADD_REC(1);
  };
  const struct {
    const char* what;
    std::vector<Holder> holders;
    std::function<bool()> wait;
    std::string told;
  } cases[] = {
      {"an open alone",
       {{"LAGER", "1.7 Artikel: Ändern", open(false)}, {"KASSE", "", open(false)}},
       waitToOpen(true),
       "ART.DBF wird hier allein gebraucht und ist an den Stationen KASSE und LAGER (1.7 Artikel: Ändern) geöffnet."},
      {"a shared open",
       {{"LAGER", "8.3 Lagerzugang", open(true)}},
       waitToOpen(false),
       "ART.DBF ist an der Station LAGER (8.3 Lagerzugang) allein geöffnet."},
      {"an append at a file lock",
       {{"LAGER", "6.2 Abschluss", [open](rt::db::WorkArea& area) { return open(false)(area) && area.lockFile(); }}},
       waitToAppend,
       "Ein neuer Satz in ART.DBF wartet: die Datei ist an der Station LAGER (6.2 Abschluss) gesperrt."},
      {"an append at a store's appends",
       {{"KASSE", "",
         [open](rt::db::WorkArea& area) {
           // Kept to the store's end, which never comes.
           static_cast<void>(new rt::db::Transaction("Rechnung zu Auftrag 4711"));
           return open(false)(area) && area.appendBlank();
         }}},
       waitToAppend,
       "Ein neuer Satz in ART.DBF wartet: die Datei ist an der Station KASSE (Rechnung zu Auftrag 4711) gesperrt."},
      {"a station without a list",
       {{nullptr, nullptr, open(true)}},
       waitToOpen(false),
       "ART.DBF ist an einer anderen Station allein geöffnet."},
  };
  const rt::StandByHandler before = rt::setStandByHandler([](std::chrono::milliseconds) {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<OtherStation>> holders;
    for (const Holder& holder : c.holders) {
      holders.push_back(std::make_unique<OtherStation>([&holder] {
        rt::db::listHeldRecords(holder.station != nullptr);
        if (holder.station != nullptr) {
          rt::db::setStationName(holder.station);
          rt::db::setStationActivity(rt::utf8ToCp850(holder.doing));
        }
        return holder.hold(rt::db::area(1));
      }));
      ASSERT_TRUE(holders.back()->holding());
    }
    const ShownNotices notices;
    EXPECT_FALSE(c.wait());
    ASSERT_FALSE(notices.texts.empty());
    EXPECT_EQ(notices.texts.front(), c.told + " Bitte warten ... seit 0 Sekunden ");
    rt::db::closeAll();
  }
  rt::setStandByHandler(before);
}

// Another station holds an article at its prompt while this one's store
// meets it: the notice names the article, its table, the station and what it
// does from the first second on and counts the seconds; the question names
// them too. Yes waits again, No ends the program with the store taken back.
TEST_F(OpenerTest, ARecordHeldElsewhereIsToldByRecordStationAndWhatItDoesThenAsked) {
  append("art", {{{"ART_LEI", "  1020"}, {"BESTAND", 5}}});
  append("best", {{{"AUFTRNR", 199}, {"NAME", "Meier"}}});
  const std::string tablesBefore = dataFile("art.dbf") + dataFile("best.dbf");
  OtherStation other([] {
    rt::db::listHeldRecords();
    rt::db::setStationName("LAGER");
    rt::db::setStationActivity(std::string("1.8.1 Lagerzugänge: Neuaufnahme"_cp850));
    rt::db::WorkArea& articles = rt::db::area(1);
    return articles.use("C:\\QIRA\\art") && articles.lock(1);
  });
  ASSERT_TRUE(other.holding());
  const std::string held =
      "Artikel 1020 in ART.DBF ist an der Station LAGER (1.8.1 Lagerzugänge: Neuaufnahme) gesperrt.";

  std::vector<std::string> asked;
  const auto question = [&] { asked.push_back(screenText(console_.console().screen())); };
  std::string takenBack;
  console_.look(question).hesitate().type("j").look(question).hesitate().type("n");
  console_.look([&] { takenBack = screenText(console_.console().screen()); }).hesitate().press(Enter);
  rt::db::select(1);
  DBaufmachen("best", "", "S");
  rt::db::select(6);
  DBaufmachen("art", "", "S");
  std::optional<ShownNotices> notices;
  notices.emplace();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(static_cast<void>(storeWhole("Rechnung zu Auftrag 199",
                                            [] {
                                              rt::db::select(1);
                                              EXPECT_TRUE(Satzsperren());
                                              rt::db::current().put("NAME", "Schulze");
                                              rt::db::select(6);
                                              static_cast<void>(Satzsperren());
                                              return true;
                                            })),
               rt::ProgramEnd);
  const double waited = secondsSince(start);
  EXPECT_TRUE(console_.scriptDone());
  expectWaitedTwiceThenAsked(*notices, asked, waited, held);
  notices.reset();
  EXPECT_NE(takenBack.find("Rechnung zu Auftrag 199 ist nicht gespeichert."), std::string::npos) << takenBack;
  rt::db::closeAll();
  EXPECT_EQ(dataFile("art.dbf") + dataFile("best.dbf"), tablesBefore);
}

// A record a station holds without a list of its own (an older version) is
// still told, held at another station.
TEST_F(OpenerTest, ARecordHeldByAStationWithoutAListIsHeldAtAnotherStation) {
  append("vv", {{{"AUFTRNR", 4711}}});
  OtherStation other([] {
    rt::db::WorkArea& vv = rt::db::area(1);
    return vv.use("C:\\QIRA\\vv") && vv.lock(1);
  });
  ASSERT_TRUE(other.holding());
  DBaufmachen("vv", "", "S");
  std::string asked;
  console_.look([&] { asked = screenText(console_.console().screen()); }).type("n");
  EXPECT_THROW(static_cast<void>(Satzsperren()), rt::ProgramEnd);
  EXPECT_NE(asked.find("Satz 1 zu Auftrag 4711 in VV.DBF ist an einer anderen Station gesperrt."), std::string::npos)
      << asked;

  // Delete and recall never wait: the record keeps its state.
  Satzdelete();
  EXPECT_FALSE(rt::db::current().deleted());
  EXPECT_FALSE(REC_LOCK(-1));
  EXPECT_FALSE(Net_use("C:\\QIRA\\vv", false, -1));
  EXPECT_EQ(console_.pauses(), 0);
}

TEST_F(OpenerTest, TheHelpersLockAppendDeleteAndRecall) {
  append("vv", {{{"AUFTRNR", 1}}});
  DBaufmachen("vv", "", "S");
  EXPECT_TRUE(Satzsperren());
  EXPECT_TRUE(rt::db::current().isLocked(1));
  EXPECT_TRUE(Satzentsperren());
  EXPECT_TRUE(rt::db::current().lockedRecords().empty());
  EXPECT_TRUE(Satzentsperren());
  Satzappend();
  EXPECT_EQ(rt::db::current().recNo(), 2u);
  EXPECT_TRUE(rt::db::current().isLocked(2));
  Satzdelete();
  EXPECT_TRUE(rt::db::current().deleted());
  Satzrecall();
  EXPECT_FALSE(rt::db::current().deleted());
  EXPECT_EQ(console_.pauses(), 0);
}

TEST_F(OpenerTest, TheGuardsReleaseOnlyTheLockTheyTook) {
  append("vv", {{{"AUFTRNR", 1}}, {{"AUFTRNR", 2}}});
  DBaufmachen("vv", "", "S");
  rt::db::WorkArea& area = rt::db::current();
  area.goTo(1);
  {
    const std::optional<rt::db::RecordLock> lock = lockedRecord();
    EXPECT_TRUE(lock && area.isLocked(1));
  }
  EXPECT_FALSE(area.isLocked(1));
  ASSERT_TRUE(area.lock(2));
  area.goTo(2);
  { const std::optional<rt::db::RecordLock> lock = lockedRecord(); }
  EXPECT_TRUE(area.isLocked(2));
  {
    const rt::db::RecordLock lock = appendedRecord();
    EXPECT_EQ(area.recNo(), 3u);
    EXPECT_TRUE(area.isLocked(3));
  }
  EXPECT_FALSE(area.isLocked(3));
  EXPECT_TRUE(area.isLocked(2));
}

// Another station deletes the record after this one read it: the lock that
// reads it anew tells the clerk, keeps no lock, and leaves the record as the
// other station left it. A mark this station made itself is locked as ever.
TEST_F(OpenerTest, ARecordDeletedAtAnotherStationIsToldAndNotHeld) {
  struct Case {
    const char* table;
    int number;  // of record 2; 0: a new case not numbered yet
    const char* told;
  };
  const Case cases[] = {
      {"best", 4712, "Auftrag 4712 wurde an einer anderen Station gelöscht."},
      {"vbest", 4712, "Auftrag 4712 wurde an einer anderen Station gelöscht."},
      {"vv", 4712, "Datensatz 2 wurde an einer anderen Station gelöscht."},
      {"vbest", 0, "Datensatz 2 wurde an einer anderen Station gelöscht."},
  };
  keepDrive();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.number));
    restoreDrive();
    append(c.table, {{{"AUFTRNR", 4711}}, {{"AUFTRNR", c.number}}});
    DBaufmachen(c.table, "", "S");
    rt::db::WorkArea& area = rt::db::current();
    area.goTo(2);
    const std::string table = c.table;
    const OtherStation deleter([&table] {
      rt::db::WorkArea& other = rt::db::area(99);
      if (!other.use("C:\\QIRA\\" + table, {.alias = "ANDERE"}) || !other.lock(2)) return false;
      other.goTo(2);
      other.deleteRecord();
      other.unlock(2);
      return true;
    });
    ASSERT_TRUE(deleter.holding());
    std::vector<std::string> shown;
    console_.look([&] { shown = rt::console::testing::screenLines(console_.console().screen()); })
        .hesitate()
        .press(Enter);
    EXPECT_FALSE(Satzsperren());
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                           [&c](const std::string& line) { return line.find(c.told) != std::string::npos; }),
              shown.end());
    EXPECT_TRUE(area.lockedRecords().empty());
    EXPECT_THROW(area.put("AUFTRNR", 1), rt::Error);
    rt::db::closeAll();
    EXPECT_EQ(column(c.table, "AUFTRNR"), (std::vector<std::string>{"4711", std::to_string(c.number)}));
  }
}

// Marks this station made stay its own after the lock went: a step that
// marks for its next pass, or appends a record deleted until it is stored.
TEST_F(OpenerTest, ARecordThisStationMarkedItselfIsLockedWithoutAWord) {
  append("vv", {{{"AUFTRNR", 4711}}, {{"AUFTRNR", 4712}}});
  DBaufmachen("vv", "", "S");
  rt::db::WorkArea& area = rt::db::current();
  area.goTo(2);
  ASSERT_TRUE(Satzsperren());
  Satzdelete();
  EXPECT_TRUE(Satzentsperren());
  EXPECT_TRUE(Satzsperren());
  EXPECT_TRUE(area.isLocked(2));
  EXPECT_TRUE(Satzentsperren());
  Satzappend(true);
  EXPECT_TRUE(Satzentsperren());
  const std::optional<rt::db::RecordLock> lock = lockedRecord();
  EXPECT_TRUE(lock && area.isLocked(3));
  EXPECT_TRUE(console_.scriptDone());
}

// The end position is no record: the helpers do nothing there and hold no lock.
TEST_F(OpenerTest, AtTheEndTheHelpersMarkNothing) {
  append("vv", {{{"AUFTRNR", 1}}});
  DBaufmachen("vv", "", "S");
  rt::db::current().goBottom();
  rt::db::current().skip();
  ASSERT_TRUE(rt::db::current().eof());
  Satzdelete();
  Satzrecall();
  EXPECT_TRUE(Satzsperren());
  EXPECT_TRUE(rt::db::current().lockedRecords().empty());
  EXPECT_EQ(rt::memvars().number("upfehl"), 0);
  EXPECT_EQ(console_.pauses(), 0);
}

TEST_F(OpenerTest, WaitingWithoutEndTriesEachHalfSecondUntilTheTableIsFree) {
  auto other = std::make_unique<OtherStation>([] {
    rt::db::OpenOptions exclusive;
    exclusive.exclusive = true;
    return rt::db::area(1).use("C:\\QIRA\\vv", exclusive);
  });
  int waits = 0;
  const rt::StandByHandler before = rt::setStandByHandler([&](std::chrono::milliseconds time) {
    EXPECT_EQ(time, std::chrono::milliseconds(500));
    if (++waits == 7) other.reset();
  });
  EXPECT_TRUE(Net_use("C:\\QIRA\\vv", false, 0));
  rt::setStandByHandler(before);
  EXPECT_EQ(waits, 7);
}

}  // namespace
}  // namespace tables
