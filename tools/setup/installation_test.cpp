#include "installation.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <QImage>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "firm_questions.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/value.h"
#include "rt/db/db.h"
#include "rt/db/workareas.h"
#include "rt/os/paths.h"
#include "rt/os/temporary_root_testing.h"
#include "shell/firm.h"
#include "shell/head_office.h"
#include "shell/workstations.h"

namespace setup {
namespace {

using namespace rt::literals;
using rt::os::testing::TemporaryRoot;

TEST(Installation, MakesTheFoldersOfANewInstallation) {
  TemporaryRoot scratch("");
  auto root = scratch.path() / "neu";
  buildInstallation(root);
  for (const char* folder : {"C/QIRA", "C/QIRA/QZ", "C/QIRA/SERVER", "C/QIRA/TTFL"})
    EXPECT_TRUE(std::filesystem::is_directory(root / folder)) << folder;
  // The list is compared whole, so anything left beside the drive folder would fail the test.
  EXPECT_EQ(scratch.names("neu"), (std::vector<std::string>{"C"}));
  for (const char* file : {"best.DBF", "best.DBT", "xauftrnr.NTX", "mwstdat.DBF", "mahnung.DBT", "drubef.DBF"})
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "C/QIRA" / file)) << file;
}

// The existing names differ in letter case from those a new installation gets. The counts at the
// end show that they are found all the same, and that no second file or folder is made beside
// them.
TEST(Installation, CompletesAnExistingOneAndKeepsWhatIsThere) {
  TemporaryRoot root;
  root.write("C/QIRA/MWSTDAT.DBF", "settings");
  root.write("C/QIRA/qz/tbest.dbf", "staged");
  buildInstallation(root.path());
  // The second run meets an installation the first has already completed, and must leave it just
  // as much alone.
  buildInstallation(root.path());
  EXPECT_EQ(root.read("C/QIRA/MWSTDAT.DBF"), "settings");
  EXPECT_EQ(root.read("C/QIRA/qz/tbest.dbf"), "staged");
  auto names = root.names("C/QIRA");
  EXPECT_EQ(std::count(names.begin(), names.end(), "MWSTDAT.DBF"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "qz"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "mwstdat.DBF"), 0);
}

// The configuration sends drive C to another directory, so the folders must appear there and no
// folder C may be made below the root.
TEST(Installation, FollowsTheDriveConfiguration) {
  TemporaryRoot root("");
  root.write("drives.conf", "C=" + (root.path() / "local-disk").string() + "\n");
  buildInstallation(root.path());
  EXPECT_TRUE(std::filesystem::is_directory(root.path() / "local-disk/QIRA/TTFL"));
  EXPECT_FALSE(std::filesystem::exists(root.path() / "C"));
}

// The folders are made in a fixed order with SERVER third, so the build stops there, before any
// table is made. The error carries the DOS name of the folder, not the path on the host.
TEST(Installation, AFileInTheWayIsReportedInGerman) {
  TemporaryRoot root;
  root.write("C/QIRA/SERVER", "not a folder");
  try {
    buildInstallation(root.path());
    FAIL();
  } catch (const rt::Error& error) {
    EXPECT_EQ(error.kind(), rt::Error::Kind::File);
    EXPECT_EQ(error.file(), "C:\\QIRA\\SERVER\\");
    EXPECT_EQ(error.description(), "eine Datei gleichen Namens ist im Weg");
  }
  // Here the root itself is a file, so the very first folder fails, before the root is put in
  // force.
  auto file = root.write("plain-file", "x");
  EXPECT_THROW(buildInstallation(file), rt::Error);
}

// What a run of the program left behind: its exit status and all it wrote to standard error. The
// status is -1 when it could not be started or did not exit by itself.
struct Outcome {
  int status;
  std::string errors;
};

// stdin is no terminal: the program asks nothing.
Outcome runProgram(std::vector<std::string> arguments, const std::filesystem::path& workingDirectory = {}) {
  // The program's path serves both as the file to start and as its argument zero.
  arguments.insert(arguments.begin(), QIRA_SETUP_PROGRAM);
  // The pointers lead into the strings of `arguments`, which must not change or move until the
  // child is started. The list has to end with a null pointer.
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int errors[2];
  // Both ends close themselves when the child's program starts, so it does not hold the pipe open
  // through a stray descriptor. The copy made as its standard error below does not inherit that
  // flag and stays open.
  if (::pipe2(errors, O_CLOEXEC) != 0) return {-1, {}};
  // Started anew, not forked: this process may have Qt's threads.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the child in the order they are added; the working directory of this
  // process stays as it is, which lets a test pass a relative root.
  if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t child = -1;
  // The call returns the error number itself instead of setting errno, so that value is what gets
  // turned into text below.
  const int started = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(errors[1]);
  if (started != 0) {
    ::close(errors[0]);
    return {-1, std::string("not started: ") + std::strerror(started)};
  }
  std::string text;
  char buffer[512];
  // This process has closed its own writing end above; otherwise the loop would never see the end
  // of the output. Reading comes before waiting, because a child that fills the pipe would block
  // and never exit.
  for (ssize_t n; (n = ::read(errors[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(errors[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal has no exit status and counts as -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

// The files a run left in a journal folder below `root`, for the next start to settle.
std::vector<std::string> leftInJournals(const std::filesystem::path& root) {
  // The whole tree is searched, but only files lying directly in a folder named JOURNAL count. An
  // empty result means the run settled its journals before it ended.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().parent_path().filename() == "JOURNAL")
      left.push_back(entry.path().filename().string());
  return left;
}

// The statuses told apart here are 0 for a finished installation, 1 for one that failed and 2 for
// a wrong call.
TEST(Program, ExitStatusAndMessages) {
  TemporaryRoot root("");
  Outcome made = runProgram({(root.path() / "site").string()});
  EXPECT_EQ(made.status, 0) << made.errors;
  EXPECT_EQ(leftInJournals(root.path() / "site"), std::vector<std::string>());
  EXPECT_TRUE(std::filesystem::is_directory(root.path() / "site/C/QIRA/QZ"));
  // A relative root is taken from the working directory of the child, so the files must appear
  // below the temporary root.
  Outcome relative = runProgram({"rel1"}, root.path());
  EXPECT_EQ(relative.status, 0) << relative.errors;
  EXPECT_EQ(leftInJournals(root.path() / "rel1"), std::vector<std::string>());
  EXPECT_TRUE(std::filesystem::is_regular_file(root.path() / "rel1/C/QIRA/best.DBT"));

  // The folder is still empty, so a plain remove is enough; a file then takes its name and the
  // next run fails on it.
  std::filesystem::remove(root.path() / "site/C/QIRA/TTFL");
  root.write("site/C/QIRA/TTFL", "in the way");
  Outcome failed = runProgram({(root.path() / "site").string()});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.errors.find("konnte nicht angelegt werden"), std::string::npos) << failed.errors;
  EXPECT_NE(failed.errors.find("C:\\QIRA\\TTFL\\: eine Datei gleichen Namens ist im Weg"), std::string::npos);

  Outcome usage = runProgram({});
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.errors.find("Aufruf: qira-setup VERZEICHNIS"), std::string::npos);
  EXPECT_EQ(runProgram({"a", "b"}).status, 2);
}

// The firm of the README's example.
shell::Firm exampleFirm() {
  // Read as bytes, so that line ends and umlauts reach the parser as they stand in the file.
  std::ifstream file(QIRA_FIRM_FILE, std::ios::binary);
  return shell::parseFirm(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

// The one record of a table of the installation.
std::map<std::string, std::string> record(const char* table, std::vector<const char*> fields) {
  // A free work area is borrowed and closed again, so areas already in use are not disturbed. Text
  // is trimmed of its padding and turned from code page 850 into UTF-8, to compare with the
  // literals in this source. Numbers lose their fraction: a rate of 19.00 gives "19".
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(area.use(std::string("C:\\QIRA\\") + table));
  std::map<std::string, std::string> values;
  for (const char* field : fields) {
    const rt::Value value = area.get(field);
    values[field] = value.isText() ? rt::cp850ToUtf8(rt::trimRight(value.text())) : std::to_string(int(value.num()));
  }
  area.close();
  return values;
}

// The elements of a form table as "row,column text|field", blank ones left out.
std::vector<std::string> elements(const char* table) {
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(area.use(std::string("C:\\QIRA\\") + table));
  std::vector<std::string> rows;
  // Each row becomes text and field name joined by a bar: "Familienname:|" is fixed text without a
  // field, "|NAME" a field without text. A row with neither gives the bare bar and is dropped.
  for (area.goTop(); !area.eof(); area.skip()) {
    const std::string text = rt::trimRight(area.get("TEXT").text()) + "|" + rt::trimRight(area.get("FELD").text());
    if (text != "|") rows.push_back(rt::cp850ToUtf8(text));
  }
  area.close();
  return rows;
}

// The head office file exists beforehand with a branch that is not the firm's. Its branch line
// must be replaced by the firm's own, now at the end, while the other lines keep their content and
// order.
TEST(Installation, HoldsTheFirmsDataWhereTheProgramReadsThem) {
  TemporaryRoot root("");
  root.write("C/QIRA/ZENTRALE.INI", "Freigabe=\\\\zentrale\\qira\nFiliale=XX 9\nTelefon=0511 1\n");
  buildInstallation(root.path(), {}, exampleFirm());
  // The firm's name is spread over two fields, "Bestattungen" in the first and "Hohlweg" in the
  // second.
  EXPECT_EQ(record("mwstdat", {"UNTER1", "UNTER2", "BESTSTR", "BESTORT", "BESTKTO", "BESTBLZ", "BESTBANK", "IK",
                               "SCHL_VOLL", "SCHL_HALB"}),
            (std::map<std::string, std::string>{{"UNTER1", "Bestattungen"},
                                                {"UNTER2", "Hohlweg"},
                                                {"BESTSTR", "Am Anger 7"},
                                                {"BESTORT", "29221 Celle"},
                                                {"BESTKTO", "98765432"},
                                                {"BESTBLZ", "25750001"},
                                                {"BESTBANK", "Kreissparkasse Celle"},
                                                {"IK", "591234567"},
                                                {"SCHL_VOLL", "19"},
                                                {"SCHL_HALB", "7"}}));
  EXPECT_EQ(record("vektexte", {"ZBTXT2", "ZBTXT3", "ZBTXT4", "ZBTXT5", "ZBTXT6"}),
            (std::map<std::string, std::string>{{"ZBTXT2", "schuldbefreiender Wirkung auf das Konto:"},
                                                {"ZBTXT3", "   Kontoinhaber:   Vorsorge-Treuhand e.V."},
                                                {"ZBTXT4", "   IBAN:           DE30 2579 1635 0000 1122 33"},
                                                {"ZBTXT5", "   Bank:           Volksbank Celle"},
                                                {"ZBTXT6", "   BIC:            GENODEF1CEL"}}));
  // Reading the firm back must give every value that went in, including those the two tables above
  // do not show.
  EXPECT_EQ(shell::firm(), exampleFirm());
  EXPECT_EQ(root.read("C/QIRA/ZENTRALE.INI"), "Freigabe=\\\\zentrale\\qira\nTelefon=0511 1\nFiliale=WI 35\n");
  EXPECT_EQ(shell::headOffice().branches.size(), 1u);
  QImage picture(QString::fromStdString(rt::os::hostPath("C:\\QIRA\\VEK.BMP").string()));
  EXPECT_EQ(picture.size(), QSize(1024, 640));
  // Row 5 lies at the upper edge and row 320 halfway down the 640 rows, so differing colours show
  // that something is drawn in the centre.
  EXPECT_NE(picture.pixel(512, 5), picture.pixel(512, 320)) << "the firm's name stands in the middle";
  // Without the partner's IBAN and BIC the account number and bank code.
  shell::Firm older = exampleFirm();
  // Both forms lead to the same account: DE30 2579 1635 0000 1122 33 holds the bank code 25791635
  // and, behind leading zeros, the account number 112233. Building again with a firm given
  // rewrites the lines in place.
  older.partnerIban = older.partnerBic = "";
  buildInstallation(root.path(), {}, older);
  EXPECT_EQ(record("vektexte", {"ZBTXT4", "ZBTXT6"}),
            (std::map<std::string, std::string>{{"ZBTXT4", "   Kontonummer:    112233"},
                                                {"ZBTXT6", "   BLZ:            25791635"}}));
}

// A firm of its own branches: the workstation configuration offers them, the
// distribution fills their pick-up folders, and its texts name it by its short name.
TEST(Installation, OfAFirmWithBranchesOfItsOwnWorksWithThem) {
  TemporaryRoot root("");
  std::ifstream file(QIRA_LONG_FIRM_FILE, std::ios::binary);
  buildInstallation(
      root.path(), {},
      shell::parseFirm(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())));
  // There was no such file before, so it holds the firm's branches and nothing else.
  EXPECT_EQ(root.read("C/QIRA/ZENTRALE.INI"), "Filiale=BL 37\nFiliale=SL 5\n");
  EXPECT_EQ(shell::distributionSites(), (std::vector<std::string>{"BL", "SL"}));
  std::vector<std::string> offered;
  // Stations without a choice are not offered and are left out. Each of the two branches then
  // appears twice, once as N and once as H, numbered in the order of the branches.
  for (const shell::Workstation& station : shell::workstations())
    if (!station.choice.empty()) offered.push_back(station.choice + " = " + rt::cp850ToUtf8(station.label));
  EXPECT_EQ(offered, (std::vector<std::string>{
                         "1 = Server in Nordenham", "2 = Arbeitsplatz in Nordenham", "3 = LapTop",
                         "N1 = Nebenrechner in Butjadingen-Burhave", "N2 = Nebenrechner in Stadland-Ölzenbüttel",
                         "H1 = Hauptrechner in Butjadingen-Burhave", "H2 = Hauptrechner in Stadland-Ölzenbüttel"}));
  EXPECT_EQ(rt::cp850ToUtf8(shell::firmShortName()), "Wöltje");
}

TEST(Installation, ShipsHelpTextsTemplatesAndFilledForms) {
  TemporaryRoot root("");
  buildInstallation(root.path(), {}, exampleFirm());
  // Every help file the program opens, and the one fetched with a new program.
  for (const char* file :
       {"f1.dbf", "f1_MA.dbf", "f1_AE.dbf", "f1_AK.dbf", "f1_AL.dbf", "f1_FV.dbf", "f1_ModA.dbf", "f1_r3.dbf",
        "f1_R5.dbf", "f1_SE.dbf", "f1_TE.dbf", "f1_VE.dbf", "f1_56.dbf", "F1_TRANS.DBF"}) {
    // `read` takes a path below the temporary root, so the root is cut off the host path again.
    const std::string text =
        rt::cp850ToUtf8(root.read(rt::os::hostPath(std::string("C:\\QIRA\\") + file).lexically_relative(root.path())));
    EXPECT_TRUE(text.starts_with("BEDIENUNGSHINWEISE - ")) << file;
    // The size rules out a file that holds little more than its title.
    EXPECT_GT(text.size(), 300u) << file;
  }
  for (const char* file : {"ERINNER.txt", "MAHNUNG1.txt", "MAHNUNG2.txt", "MAHNUNG3.txt"}) {
    const std::string text = root.read(std::string("C/QIRA/") + file);
    // The marker has to stand alone on its line, with Windows line ends on both sides.
    EXPECT_NE(text.find("\r\n$Betrag\r\n"), std::string::npos) << file << ": the marker divides the letter";
    // F6 is the ö of the Windows code page; in code page 850, which the tables use, it would be
    // 94.
    EXPECT_NE(text.find("H\xF6he"), std::string::npos) << file << ": Windows text";
    EXPECT_NE(text.find("\r\n    Kreissparkasse Celle \xB7 Konto 98765432 \xB7 BLZ 25750001\r\n"
                        "    IBAN DE91 2575 0001 0098 7654 32 \xB7 BIC KSCEDE21XXX\r\n"),
              std::string::npos)
        << file << ": the firm's account";
    // An opening brace pair left in the letter would be a placeholder that was not filled.
    EXPECT_EQ(text.find("{{"), std::string::npos) << file;
  }
  // A firm without bank data asks to pay without naming an account.
  TemporaryRoot bankless("");
  // All five bank fields are emptied together, so no part of an account is left to print.
  shell::Firm firm = exampleFirm();
  firm.bank = firm.account = firm.bankCode = firm.iban = firm.bic = "";
  buildInstallation(bankless.path(), {}, firm);
  for (const char* file : {"ERINNER.txt", "MAHNUNG1.txt", "MAHNUNG2.txt", "MAHNUNG3.txt"}) {
    const std::string text = bankless.read(std::string("C/QIRA/") + file);
    EXPECT_EQ(text.find("Konto"), std::string::npos) << file << ": " << text;
    // The letters word their request differently; either wording will do, as long as one of them
    // is there.
    EXPECT_TRUE(text.find("zu begleichen") != std::string::npos || text.find("bei uns ein,") != std::string::npos)
        << file << ": " << text;
    // Two truth values are compared: the telephone sentence must stand in the first three letters
    // and must be absent from MAHNUNG3.txt.
    EXPECT_EQ(text.find("rufen Sie uns bitte unter (05141) 2233 an.") != std::string::npos,
              std::string_view(file) != "MAHNUNG3.txt")
        << file << ": the number to call for the account";
    EXPECT_EQ(text.find("{{"), std::string::npos) << file;
  }
  // The build for the firm without a bank left its own root in force; without this line the forms
  // below would be read from there.
  rt::os::setRoot(root.path());
  const std::vector<std::string> notice = elements("Bl_sfa");
  // Stops the test when the form is too short, since the next line reads its first element.
  ASSERT_GT(notice.size(), 20u);
  EXPECT_EQ(notice[0], "Standesamt Celle|");
  EXPECT_NE(std::find(notice.begin(), notice.end(), "Bestattungen Hohlweg|"), notice.end());
  for (const char* element : {"Familienname:|", "|NAME", "|GESTORBEN", "|Date()"})
    EXPECT_NE(std::find(notice.begin(), notice.end(), element), notice.end()) << element;
  EXPECT_GT(elements("Bl_v").size(), 20u);
  EXPECT_GT(elements("Bl_r").size(), 20u);
  EXPECT_EQ(elements("Bl_rp"), (std::vector<std::string>{"1|cAnz", "0|cNt", "j|cMwstjn", "n|cHgwjn"}));
  EXPECT_EQ(elements("bl_1").size(), 3u);
}

// The letterhead: a page of A4 with the firm's name and address in its head
// and its account in its foot, white between them; named where the statement
// reads its letterhead. A firm's own letterhead, and the name it gave it, stay.
TEST(Installation, MakesTheFirmsLetterheadAndKeepsAFirmsOwn) {
  TemporaryRoot root("");
  buildInstallation(root.path(), {}, exampleFirm());
  EXPECT_EQ(record("mwstdat", {"DFILE3"})["DFILE3"], "BRIEFKOP.BMP");
  const QImage page(QString::fromStdString(rt::os::hostPath("C:\\QIRA\\BRIEFKOP.BMP").string()));
  // 1240 by 1754 pixels is A4 at 150 dots per inch: 210 mm / 25.4 * 150 is about 1240, and 297 mm
  // gives about 1754.
  ASSERT_EQ(page.size(), QSize(1240, 1754));
  // Counts the dark pixels between two heights on the page. 1754 rows stand for 297 mm, so 25 mm
  // becomes row 147 and 265 mm row 1565. The end row is left out, so neighbouring bands share no
  // row.
  const auto inked = [&page](double fromMillimetre, double toMillimetre) {
    int dark = 0;
    for (int y = static_cast<int>(fromMillimetre * 1754 / 297); y < static_cast<int>(toMillimetre * 1754 / 297); ++y)
      for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
    return dark;
  };
  EXPECT_GT(inked(0, 25), 2000) << "the head";
  EXPECT_EQ(inked(25, 265), 0) << "where the rows print";
  EXPECT_GT(inked(265, 297), 1000) << "the foot";
  // The foot names the tax number and the VAT identification number in a line of their own.
  const auto footLines = [](const QImage& picture) {
    // Counts runs of rows that hold a dark pixel: a line starts where a dark row follows a white
    // one. White, dark, dark, white, dark makes two lines, so the height of the letters does not
    // matter.
    int lines = 0;
    bool inLine = false;
    for (int y = 265 * 1754 / 297; y < picture.height(); ++y) {
      bool dark = false;
      for (int x = 0; x < picture.width() && !dark; ++x) dark = qGray(picture.pixel(x, y)) < 128;
      lines += dark && !inLine;
      inLine = dark;
    }
    return lines;
  };
  // The same firm without its two tax numbers serves as the measure. `page` was loaded before this
  // build, so it still shows the first installation, while the path below now leads to the second.
  TemporaryRoot untaxed("");
  shell::Firm firm = exampleFirm();
  firm.taxNumber = firm.vatId = "";
  buildInstallation(untaxed.path(), {}, firm);
  const QImage plain(QString::fromStdString(rt::os::hostPath("C:\\QIRA\\BRIEFKOP.BMP").string()));
  // Only the difference is checked, which leaves the other lines of the foot free to change. Both
  // numbers must share one line, or the difference would be two.
  EXPECT_EQ(footLines(page), footLines(plain) + 1);
  // Back to the first installation, because `record` at the end reads from the root in force.
  rt::os::setRoot(root.path());

  root.write("C/QIRA/BRIEFKOP.BMP", "Eigener Briefkopf");
  buildInstallation(root.path(), {}, exampleFirm());
  EXPECT_EQ(root.read("C/QIRA/BRIEFKOP.BMP"), "Eigener Briefkopf");
  {
    // The record is locked before it is changed, and the table is closed before the next build has
    // to open it.
    rt::db::WorkArea& settings = rt::db::area(rt::db::freeArea());
    ASSERT_TRUE(settings.use("C:\\QIRA\\mwstdat"));
    ASSERT_TRUE(settings.lock());
    settings.put("DFILE3", "KOPF.JPG");
    settings.close();
  }
  // The firm is given again, so its data are written anew; the name of the letterhead must not be
  // reset along with them.
  buildInstallation(root.path(), {}, exampleFirm());
  EXPECT_EQ(record("mwstdat", {"DFILE3"})["DFILE3"], "KOPF.JPG");
}

// A firm's own texts, forms and picture stay; its data are written anew.
TEST(Installation, FirmDataGivenLaterLeaveTheFirmsOwnFilesAlone) {
  TemporaryRoot root("");
  // With no firm given and no settings table there, the sample firm is written.
  buildInstallation(root.path());
  EXPECT_EQ(record("mwstdat", {"BESTORT"})["BESTORT"], "37412 Quellbrunn") << "the sample firm";
  root.write("C/QIRA/f1_MA.dbf", "Unsere eigenen Hinweise");
  root.write("C/QIRA/VEK.BMP", "Logo");
  // Kept from the sample firm's installation: a form once filled counts as the firm's own, so it
  // must stay the same even when another firm follows.
  const std::vector<std::string> notice = elements("Bl_sfa");
  buildInstallation(root.path(), {}, exampleFirm());
  EXPECT_EQ(record("mwstdat", {"BESTORT"})["BESTORT"], "29221 Celle");
  EXPECT_EQ(root.read("C/QIRA/f1_MA.dbf"), "Unsere eigenen Hinweise");
  EXPECT_EQ(root.read("C/QIRA/VEK.BMP"), "Logo");
  EXPECT_EQ(elements("Bl_sfa"), notice);
  // The settings table exists by now, so leaving out the firm no longer means the sample firm, and
  // the town must not go back to Quellbrunn.
  buildInstallation(root.path());
  EXPECT_EQ(record("mwstdat", {"BESTORT"})["BESTORT"], "29221 Celle") << "no firm given: nothing written";
}

// A firm file edited by hand into one the program cannot take: completing
// the installation names its wrong lines and ships no letter in another
// firm's name.
TEST(Installation, AFirmFileThatCannotBeReadIsNamedAndNoLetterIsShippedForIt) {
  TemporaryRoot root("");
  buildInstallation(root.path());
  root.write("C/QIRA/FIRMA.INI", "Name=Bestattungen Hohlweg\nPLZ=2922\n");
  // The letter is removed so that completing the installation would have to ship it again; its
  // absence at the end shows that the error came first.
  std::filesystem::remove(root.path() / "C/QIRA/ERINNER.txt");
  try {
    buildInstallation(root.path());
    ADD_FAILURE() << "completed";
  } catch (const rt::Error& error) {
    // The text searched for ends before the umlaut, so the match does not depend on the encoding
    // of the message.
    EXPECT_NE(error.description().find("Zeile 2: Die PLZ hat f"), std::string::npos) << error.description();
  }
  EXPECT_FALSE(std::filesystem::exists(root.path() / "C/QIRA/ERINNER.txt"));
}

TEST(FirmQuestions, ProposalsTakenAndAWrongAnswerAskedAgain) {
  // Name, street, postcode "123" (wrong), the rest proposed, one branch, then
  // the second round with the postcode right.
  std::string round1 = "Bestattungen Hohlweg\nAm Anger 7\n123\nCelle\n";
  // Four answers typed and 18 empty ones make 22 questions before the branches. The second round
  // has 22 as well: two empty, the postcode, and 19 empty, the first of them for the town.
  for (int n = 0; n < 18; ++n) round1 += "\n";
  round1 += "WI;35;29308 Winsen (Aller);Markt 1;\n-\n";
  std::string round2 = "\n\n29221\n";
  for (int n = 0; n < 19; ++n) round2 += "\n";
  // These two answer the questions about branches; the branch entered in the first round must
  // survive them.
  round2 += "\n\n";
  std::istringstream in(round1 + round2);
  std::ostringstream out;
  const shell::Firm firm = askFirm(in, out);
  EXPECT_EQ(firm.name, "Bestattungen Hohlweg");
  EXPECT_EQ(firm.postcode, "29221");
  EXPECT_EQ(firm.bank, "Sparkasse Quellbrunn") << "the sample's proposal taken";
  EXPECT_EQ(firm.iban, "DE87 2605 1450 4711 0008 15");
  ASSERT_EQ(firm.branches.size(), 1u);
  EXPECT_EQ(firm.branches[0].town, "29308 Winsen (Aller)");
  EXPECT_NE(out.str().find("Die PLZ hat fünf Ziffern.\nBitte noch einmal:"), std::string::npos) << out.str();
  // The second round proposes the answers of the first, even the wrong one.
  EXPECT_NE(out.str().find("Postleitzahl [123]: "), std::string::npos);

  // Input that ends after the first answer must raise an error, not leave the questions repeating
  // without end.
  std::istringstream ended("Nur ein Name\n");
  EXPECT_THROW(askFirm(ended, out), rt::Error);
}

TEST(Program, TakesTheFirmFromAFileAndRefusesABrokenOneWithoutMakingAnything) {
  TemporaryRoot root("");
  const std::filesystem::path good = QIRA_FIRM_FILE;
  const std::filesystem::path bad = root.write("kaputt.txt", "Name=B\nPLZ=12\n");
  Outcome refused = runProgram({(root.path() / "neu").string(), "--firma", bad.string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.errors.find(":\nZeile 2: Die PLZ hat fünf Ziffern.\nEs fehlt die Angabe Straße.\n"
                                "Es fehlt die Angabe Ort.\nEs wurde nichts angelegt."),
            std::string::npos)
      << refused.errors;
  // Not even the root may exist, so the firm file has to be read before the first folder is made.
  EXPECT_FALSE(std::filesystem::exists(root.path() / "neu"));
  Outcome missing = runProgram({(root.path() / "neu").string(), "--firma", (root.path() / "fehlt.txt").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.errors.find("kann nicht gelesen werden"), std::string::npos) << missing.errors;

  Outcome made = runProgram({(root.path() / "neu").string(), "--firma", good.string()});
  EXPECT_EQ(made.status, 0) << made.errors;
  // The child set the root only in its own process; this one has to set it before it can read the
  // firm.
  rt::os::setRoot(root.path() / "neu");
  EXPECT_EQ(shell::firm().name, "Bestattungen Hohlweg");
  // The option without a file name is a wrong call, status 2, even though the installation is
  // already there.
  EXPECT_EQ(runProgram({(root.path() / "neu").string(), "--firma"}).status, 2);
}

}  // namespace
}  // namespace setup
