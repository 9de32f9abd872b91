// The program started as a process of its own, as a workstation starts it:
// nothing but its installation root and the user's keys come from the test
// (scripted_program.cpp), so that what it reads at start it reads itself.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "exchange/exchange.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/gui/gui_testing.h"
#include "tables/tables.h"
#include "tables/tables_testing.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code = -1;
  std::string screens;  // what the user saw before each step, and the end
};

// The program on the installation `root` with these steps, what it shows
// written to `log`.
pid_t start(const fs::path& root, const fs::path& log, std::vector<std::string> steps) {
  steps.insert(steps.begin(), QIRA_SCRIPTED_PROGRAM);
  std::vector<char*> argv;
  for (std::string& step : steps) argv.push_back(step.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables{"QIRA_ROOT=" + root.string()};
  for (char** variable = environ; *variable; ++variable)
    if (!std::string_view(*variable).starts_with("QIRA_ROOT=")) variables.emplace_back(*variable);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  // Started anew, not forked: this process has Qt's threads.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = -1;
  const int code = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(code, 0) << argv[0] << " not started";
  return code == 0 ? child : -1;
}

Outcome finish(pid_t child, const fs::path& log) {
  int status = 0;
  if (child <= 0) return {};
  ::waitpid(child, &status, 0);
  std::ifstream in(log);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
}

bool shown(const Outcome& outcome, std::string_view text) { return outcome.screens.find(text) != std::string::npos; }

// The installation's C:\QIRA\ as a workstation's own, below `root`, and the
// site's network directory `site`, whose folder drives.conf names for M:.
class ProgramStart : public tables::testing::InstallationTest {
 protected:
  ProgramStart() : site_(root_.path() / "server") {
    fs::create_directories(site_);
    fs::copy(root_.path() / "C" / "QIRA", site_ / "QIRA", fs::copy_options::recursive);
  }
  fs::path workstation(const std::string& name) {
    const fs::path root = root_.path() / name;
    fs::create_directories(root / "C");
    fs::copy(root_.path() / "C" / "QIRA", root / "C" / "QIRA", fs::copy_options::recursive);
    std::ofstream(root / "drives.conf") << "# die Freigabe des Servers\nM=" << site_.string() << "\n";
    return root;
  }
  Outcome run(const fs::path& root, const std::vector<std::string>& steps) {
    const fs::path log = root / "bildschirm.txt";
    return finish(start(root, log, steps), log);
  }
  // Writes fields of the settings table of a workstation's root or of a site.
  static void setSettings(const fs::path& qira, const std::vector<std::pair<std::string, std::string>>& fields) {
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    ASSERT_TRUE(area.use((qira / "MWSTDAT").string(), {.exclusive = true}));
    for (const auto& [field, value] : fields) area.put(field, value);
    area.close();
  }
  static std::string setting(const fs::path& qira, std::string_view field) {
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use((qira / "MWSTDAT").string()));
    const std::string value = rt::trim(area.get(field).text());
    area.close();
    return value;
  }
  static void putRecords(const fs::path& qira, std::string_view table, const std::vector<tables::Record>& rows) {
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    ASSERT_TRUE(area.use((qira / table).string(), {.exclusive = true}));
    for (const tables::IndexSpec& index : tables::table(table).indexes) area.openIndex((qira / index.file).string());
    for (const tables::Record& row : rows) {
      ASSERT_TRUE(area.appendBlank());
      for (const auto& [field, value] : row) area.put(field, value);
    }
    area.close();
  }
  // An article in stock, as 1.3 takes it into an invoice.
  static tables::Record article(const char* number, const char* text, double euro) {
    return {{"ART_LEI", number},    {"AUSG", "1"},        {"BEZ", text},      {"BEZF1", text},
            {"VK_PREIS", 2 * euro}, {"VK_PREISEU", euro}, {"MWST_SCHL", "3"}, {"BESTAND", 10.0}};
  }
  // The order lines of a data directory in key order, a text each.
  static std::vector<std::string> orderLines(const fs::path& qira) {
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use((qira / "auftr").string()));
    area.openIndex((qira / "xaufauf").string());
    std::vector<std::string> lines;
    for (area.goTop(); !area.eof(); area.skip())
      lines.push_back(std::to_string(static_cast<int>(area.get("AUFTRNR").num())) + "|" + area.get("RN").text() + "|" +
                      area.get("KENNZ").text() + "|" + area.get("ZEILE").text() + "|" +
                      rt::trim(area.get("BEZEICH").text()));
    area.close();
    return lines;
  }
  // The cases sent whole from the head office's data directory, each with
  // its lines, as the case form's transfer of a run of cases sends them.
  static void sendWhole(const fs::path& qira, const std::vector<int>& numbers) {
    rt::gui::testing::application();  // the transfer's tone
    rt::memvars().set("cDatver", qira.string() + "/");
    rt::memvars().set("cSystem", "14");
    rt::memvars().set("schdat", "1110100");
    tables::DATEI();
    for (int number : numbers) {
      ASSERT_TRUE(rt::db::area(1).seek(rt::Value(exchange::caseKey(number)), false));
      exchange::TTausBEST(false);
    }
    rt::db::closeAll();
    rt::memvars().set("cDatver", "C:\\QIRA\\");
  }
  // Whether the site's network directory holds a file of that name, in any case.
  bool onTheSite(std::string_view name) {
    for (const auto& entry : fs::directory_iterator(site_ / "QIRA"))
      if (rt::upper(entry.path().filename().string()) == rt::upper(name)) return true;
    return false;
  }
  // A field of every record of a table of the site, trimmed.
  std::vector<std::string> siteColumn(std::string_view table, std::string_view field) {
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use((site_ / "QIRA" / table).string()));
    std::vector<std::string> values;
    for (area.goTop(); !area.eof(); area.skip()) values.push_back(rt::trim(area.get(field).text()));
    area.close();
    return values;
  }

  fs::path site_;
};

// "N" works on M:\QIRA\, which is wherever drives.conf puts it: the start
// takes the site's settings and makes the print archive there. Without the
// line the drive is not there, and the start says so.
TEST_F(ProgramStart, NetworkWorkOpensTheDirectoryDrivesConfMapsMTo) {
  const fs::path root = workstation("platz");
  std::ofstream(root / "drives.conf", std::ios::app) << "X /mnt/nichts\n";
  const Outcome mapped = run(root, {"n", "\r", "\x1b", "j"});
  EXPECT_EQ(mapped.code, 0) << mapped.screens;
  EXPECT_TRUE(shown(mapped, "Diese Zeilen der Laufwerksliste ließen sich nicht lesen:"));
  EXPECT_TRUE(shown(mapped, "Zeile 3: X /mnt/nichts"));
  EXPECT_TRUE(shown(mapped, "Sie arbeiten im Netzwerk"));
  EXPECT_TRUE(onTheSite("AUFTR_B.DBF")) << "the data directory is the mapped one";
  EXPECT_FALSE(fs::exists(root / "M"));

  fs::remove(root / "drives.conf");
  const Outcome unmapped = run(root, {"n", "@lesen", " "});
  EXPECT_EQ(unmapped.code, 0) << unmapped.screens;
  EXPECT_TRUE(shown(unmapped, "Das Laufwerk auf dem Netzwerk-Server ist nicht verfügbar!"));
}

// The branch's main computer, local work with the head-office connection:
// T: is the head office's share, connected by NET USE where drives.conf names
// the share, or mapped straight to where it is mounted; the settings come from
// the head office there, and the transfer stick, a removable drive of
// drives.conf, becomes the transfer directory.
TEST_F(ProgramStart, TheHeadOfficeShareAndTheTransferStickAreWhereDrivesConfSays) {
  const fs::path office = root_.path() / "zentrale";
  fs::create_directories(office);
  fs::copy(root_.path() / "C" / "QIRA", office / "QIRA", fs::copy_options::recursive);
  setSettings(office / "QIRA", {{"TEXTPROG", "ZENTRALE"}});
  const std::string stick = "F removable=" + (root_.path() / "stick").string() + "\n";
  struct Case {
    const char* name;
    std::string drives;
  };
  for (const Case& c : {Case{"freigabe", "\\\\zentrale\\qira=" + office.string() + "\n" + stick + "T=\n"},
                        Case{"eingehaengt", "T=" + office.string() + "\n" + stick}}) {
    SCOPED_TRACE(c.name);
    const fs::path root = workstation(c.name);
    setSettings(root / "C" / "QIRA", {{"NETVER", "T:\\QIRA\\"}, {"QZVER", "T:\\QIRA\\BA\\"}});
    fs::remove_all(root_.path() / "stick");
    fs::create_directories(root_.path() / "stick");
    std::ofstream(root / "drives.conf") << c.drives;
    // Transfer, nothing to stage, keep the connection: each comes on its
    // own and is read first.
    const Outcome run = this->run(root, {"O", "@lesen", "\r", "@lesen", "\r", "@lesen", "\r", "\x1b", "j"});
    EXPECT_EQ(run.code, 0) << run.screens;
    EXPECT_FALSE(shown(run, "Laufwerksliste")) << "every line read";
    EXPECT_TRUE(shown(run, "Verbindung nach QZ steht!"));
    EXPECT_EQ(setting(root / "C" / "QIRA", "TEXTPROG"), "ZENTRALE");
    EXPECT_EQ(setting(root / "C" / "QIRA", "DATVER"), "C:\\QIRA\\");
    EXPECT_TRUE(fs::exists(root_.path() / "stick" / "QIRA" / "BA" / "QZ"));
    EXPECT_TRUE(fs::exists(root_.path() / "stick" / "QIRA" / "BA" / "art" / "artfil.dbf"));
    EXPECT_FALSE(fs::exists(root / "T"));
  }
}

// Two desks of one site work on its network directory at once: each enters
// an address while the other's new record stands blank in the same table,
// and both end with their record and its change, whole, on the site.
TEST_F(ProgramStart, TwoWorkstationsOfOneSiteWorkOnItsDirectoryAtOnce) {
  const fs::path met = root_.path() / "treffen";
  fs::create_directories(met);
  const auto desk = [&](const std::string& me, const std::string& other, const std::string& code) {
    return std::vector<std::string>{"n",
                                    "1",
                                    "6",
                                    "1",
                                    code + "\r",
                                    "@mark=" + (met / (me + "-maske")).string(),
                                    "@wait=" + (met / (other + "-maske")).string(),
                                    "KK\r",
                                    "Kasse " + code + "\x03",
                                    "j",
                                    "@mark=" + (met / (me + "-fertig")).string(),
                                    "@wait=" + (met / (other + "-fertig")).string(),
                                    "!\r",
                                    "!",
                                    "!",
                                    "!",
                                    "j"};
  };
  const fs::path a = workstation("a");
  const fs::path b = workstation("b");
  const pid_t first = start(a, a / "bildschirm.txt", desk("a", "b", "AAA"));
  const pid_t second = start(b, b / "bildschirm.txt", desk("b", "a", "BBB"));
  const Outcome one = finish(first, a / "bildschirm.txt");
  const Outcome two = finish(second, b / "bildschirm.txt");
  EXPECT_EQ(one.code, 0) << one.screens;
  EXPECT_EQ(two.code, 0) << two.screens;
  const std::vector<std::string> codes = siteColumn("vers", "VERSKZ");
  const std::vector<std::string> names = siteColumn("vers", "NAME1");
  std::vector<std::string> entered;
  for (std::size_t k = 0; k < codes.size(); ++k)
    if (codes[k] != "LEER") entered.push_back(codes[k] + "|" + names[k]);
  std::sort(entered.begin(), entered.end());
  EXPECT_EQ(entered, (std::vector<std::string>{"AAA|Kasse AAA", "BBB|Kasse BBB"}));
  const std::vector<std::string> tracked = siteColumn("tvers", "VERSKZ");
  ASSERT_EQ(tracked.size(), 6u) << "a whole triple each";
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(tracked[k], tracked[k / 3 * 3]) << k;
  EXPECT_NE(tracked[0], tracked[3]);
}

// Station KASSE stores an invoice (1.3, case 2, a line, "ende") and is held
// in the middle of its store; station BUERO opening 1.3 meanwhile, or the
// case form at its start, is told at once which file it waits for, the
// seconds counting, and its "Nein" to the question after the patience gives
// the step up: told, on at the menu, nothing written. KASSE's store, let go,
// stands whole.
TEST_F(ProgramStart, AStationWaitingForAnothersStoreIsToldWhoHoldsItAndCanGiveUp) {
  const struct {
    const char* what;
    std::vector<std::string> keys;
    const char* menu;
  } waits[] = {
      {"1.3 from menu 1", {"l", "1", "3"}, "Verwalten der Daten"},
      {"the case form at the start", {"L"}, "H A U P T A U S W A H L"},
  };
  for (const auto& wait : waits) {
    SCOPED_TRACE(wait.what);
    const fs::path met = root_.path() / "treffen" / wait.keys[0];
    fs::create_directories(met);
    // Both stations at one installation, working on its data directory.
    const fs::path both = workstation("beide-" + wait.keys[0]);
    const fs::path qira = both / "C" / "QIRA";
    putRecords(qira, "best", {{{"AUFTRNR", 2}, {"NAME", "Meier"}, {"VORNAME", "Anna"}, {"KZOFFGE", "GK"}}});
    putRecords(qira, "art", {article("1000", "Sarg Eiche", 50.0)});
    const std::string held = (met / "kasse-haelt").string();
    const std::string done = (met / "buero-fertig").string();
    const pid_t storing = start(both, met / "kasse.txt",
                                {"l", "@station=KASSE", "1", "3", "2\r", "j", "1000\r", "j",
                                 "@anhalten=XAUFAUF.NTX:" + held + ":" + done, "ende\r", "!", "!", "j"});
    while (!fs::exists(held)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<std::string> keys = wait.keys;
    keys.insert(keys.begin() + 1, {"@station=BUERO", "@geduld=3000"});
    keys.insert(keys.end(), {"@mark=" + done, "@lesen", "n", "@lesen", "o", "!", "!", "j"});
    const Outcome office = finish(start(both, met / "buero.txt", keys), met / "buero.txt");
    const Outcome desk = finish(storing, met / "kasse.txt");
    EXPECT_EQ(office.code, 0) << office.screens;
    EXPECT_EQ(desk.code, 0) << desk.screens;
    // Held before its journal names anything, the store is not told by its station.
    for (const char* told :
         {"Die Datei XAUFAUF.NTX wird gerade an", "seit 0 Sekunden", "seit 1 Sekunde ", "seit 2 Sekunden",
          "warten? Nein bricht den Schritt ab.", "Der Schritt ist abgebrochen.", wait.menu})
      EXPECT_TRUE(shown(office, told)) << told << "\n" << office.screens;
    EXPECT_EQ(orderLines(qira), (std::vector<std::string>{"2| |1| 1|Sarg Eiche"}));
  }
}

// Station KASSE stores a line of case 2's invoice (1.3) and is killed before
// each change of the order lines' index in turn, while station BUERO sits in
// 1.3 on case 3 with the order lines open. The next station to start, LAGER,
// takes the store back beside BUERO at its start, tells it with the index
// built anew, and opens case 2 in 1.3 with its lines as before; BUERO, let go
// on, stores a line of its own. Every line reads by the index as stored.
TEST_F(ProgramStart, AStoreCutBesideAnotherStationLeavesTheIndexWholeAndEveryStationWorking) {
  const fs::path met = root_.path() / "treffen";
  const fs::path all = workstation("alle");
  const fs::path qira = all / "C" / "QIRA";
  putRecords(qira, "best",
             {{{"AUFTRNR", 2}, {"NAME", "Meier"}, {"VORNAME", "Anna"}, {"KZOFFGE", "GK"}},
              {{"AUFTRNR", 3}, {"NAME", "Lammers"}, {"KZOFFGE", "GK"}}});
  putRecords(qira, "art", {article("1000", "Sarg Eiche", 50.0), article("1010", "Decke", 20.0)});
  const fs::path kept = root_.path() / "vorher";
  fs::copy(all, kept, fs::copy_options::recursive);
  int cuts = 0;
  for (int cut = 1;; ++cut) {
    SCOPED_TRACE("killed before change " + std::to_string(cut) + " of XAUFAUF.NTX");
    fs::remove_all(all);
    fs::copy(kept, all, fs::copy_options::recursive);
    fs::remove_all(met);
    fs::create_directories(met);
    const std::string sits = (met / "buero-sitzt").string();
    const std::string goOn = (met / "buero-weiter").string();
    const pid_t sitting = start(all, met / "buero.txt",
                                {"l", "@station=BUERO", "1", "3", "3\r", "@mark=" + sits, "@wait=" + goOn, "j",
                                 "1010\r", "j", "ende\r", "!", "!", "j"});
    const Outcome desk = run(all, {"l", "@station=KASSE", "@wait=" + sits, "1", "3", "2\r", "j", "1000\r", "j",
                                   "@abbrechen=XAUFAUF.NTX:" + std::to_string(cut), "ende\r", "!", "!", "j"});
    // The notice of the store taken back, when it was cut, closed by Enter.
    std::vector<std::string> lager{"l", "@station=LAGER", "1", "3", "2\r", "j", "@mark=" + goOn, "ende\r", "!", "!",
                                   "j"};
    if (desk.code != 0) lager.insert(lager.begin() + 2, "\r");
    const Outcome store = run(all, lager);
    const Outcome office = finish(sitting, met / "buero.txt");
    EXPECT_EQ(store.code, 0) << store.screens;
    EXPECT_EQ(office.code, 0) << office.screens;
    EXPECT_FALSE(shown(store, "beschädigt")) << store.screens;
    EXPECT_FALSE(shown(office, "beschädigt")) << office.screens;
    const std::vector<std::string> lines = orderLines(qira);
    if (desk.code == 0) {
      EXPECT_EQ(lines, (std::vector<std::string>{"2| |1| 1|Sarg Eiche", "3| |1| 1|Decke"}));
      break;
    }
    ASSERT_EQ(desk.code, -1) << desk.screens;
    ++cuts;
    // Its first change of the index is its mark, which its journal names first.
    EXPECT_TRUE(shown(store, cut == 1 ? "nichts davon war geschrieben" : "Index neu aufgebaut: C:\\QIRA\\xaufauf.NTX"))
        << store.screens;
    EXPECT_EQ(lines, (std::vector<std::string>{"3| |1| 1|Decke"}));
    if (HasFailure()) break;
  }
  EXPECT_GT(cuts, 2);
}

// A head office and a branch as two processes: the head office distributes a
// run of cases sent whole (as the case form's Ctrl+Shift+Right leaves them in
// its tracking tables) with menu 7 item 3; the branch's next start with O
// fetches them over T: and merges them. Every order line of the head office
// arrives, line for line, whatever the order of its line numbers.
TEST_F(ProgramStart, AHeadOfficeDistributesCasesSentWholeAndTheBranchTakesEveryLine) {
  const fs::path share = root_.path() / "zentrale";
  fs::create_directories(share);
  fs::copy(root_.path() / "C" / "QIRA", share / "QIRA", fs::copy_options::recursive);
  for (const char* folder : {"TF/QZ", "BA/QZ", "HM/QZ", "T_SIC"}) fs::create_directories(share / "QIRA" / folder);
  const fs::path office = workstation("quellbrunn");
  std::ofstream(office / "drives.conf") << "M=" << share.string() << "\n";
  setSettings(office / "C" / "QIRA", {{"NETVER", "M:\\QIRA\\"}, {"QZVER", "QZ"}, {"SYSTEM", "14"}});
  // The installation's branch sites, whose pick-up folders the distribution fills.
  std::ofstream(office / "C" / "QIRA" / "ZENTRALE.INI") << "Filiale=TF 1\nFiliale=BA 23\nFiliale=HM 4\n";
  const fs::path branch = workstation("burgau");
  std::ofstream(branch / "drives.conf") << "\\\\zentrale\\qira=" << share.string() << "\nT=\n";
  setSettings(branch / "C" / "QIRA", {{"NETVER", "T:\\QIRA\\"}, {"QZVER", "T:\\QIRA\\BA\\"}, {"SYSTEM", "16"}});

  // Both hold the cases; the head office its lines, the branch earlier ones.
  const auto lines = [](int number, const std::vector<std::array<const char*, 4>>& rows) {
    std::vector<tables::Record> records;
    for (const auto& [section, kind, zeile, text] : rows)
      records.push_back({{"AUFTRNR", number}, {"RN", section}, {"KENNZ", kind}, {"ZEILE", zeile}, {"BEZEICH", text}});
    return records;
  };
  for (const fs::path& qira : {share / "QIRA", branch / "C" / "QIRA"})
    putRecords(qira, "best", {{{"AUFTRNR", 601}, {"NAME", "Meier"}}, {{"AUFTRNR", 602}, {"NAME", "Schulz"}}});
  putRecords(share / "QIRA", "auftr",
             lines(601, {{"1", "1", " 5", "Sarg"},
                         {"1", "1", " 6", "Decke"},
                         {"1", "2", " 1", "Friedhof"},
                         {"2", "1", " 2", "Urne"},
                         {"2", "2", " 2", "Krematorium"},
                         {"2", "1", " 1", "Transport"}}));
  putRecords(share / "QIRA", "auftr", lines(602, {{" ", "2", " 1", "Musik"}, {" ", "1", " 3", "Kranz"}}));
  putRecords(branch / "C" / "QIRA", "auftr", lines(601, {{"1", "1", " 1", "alt"}, {"2", "2", " 7", "alt"}}));
  putRecords(branch / "C" / "QIRA", "auftr", lines(602, {{" ", "1", " 1", "alt"}}));
  sendWhole(share / "QIRA", {601, 602});

  // No appointments; menu 7, item 3; out of the menus.
  const Outcome distributed = run(office, {"n", "7", "3", "!", "!", "j"});
  EXPECT_EQ(distributed.code, 0) << distributed.screens;
  EXPECT_TRUE(fs::exists(share / "QIRA" / "BA" / "QZ" / "tauftr.dbf"));
  // Transfer, fetch, keep the connection, each read first.
  const Outcome merged = run(branch, {"O", "@lesen", "\r", "@lesen", "\r", "@lesen", "\r", "\x1b", "j"});
  EXPECT_EQ(merged.code, 0) << merged.screens;
  EXPECT_FALSE(fs::exists(share / "QIRA" / "BA" / "QZ" / "tauftr.dbf")) << "taken up";
  EXPECT_EQ(orderLines(branch / "C" / "QIRA"), orderLines(share / "QIRA"));
  EXPECT_EQ(orderLines(branch / "C" / "QIRA").size(), 8u);
}

}  // namespace
}  // namespace app
