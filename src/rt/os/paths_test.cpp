/*
 * Checks both directions of path translation and the reading of drives.conf, on real folders below
 * a temporary root. A test that needs a configuration writes drives.conf first and then calls
 * reload, because the file is read at loading and not at each lookup. Expected host paths are
 * built from root.path(), so they hold wherever the temporary root lies.
 */
#include "rt/os/paths.h"

#include <gtest/gtest.h>

#include "rt/core/codepage.h"
#include "rt/os/file.h"
#include "rt/os/temporary_root_testing.h"

namespace rt::os {
namespace {

using namespace rt::literals;
using testing::TemporaryRoot;

TEST(Paths, DriveLettersAreFoldersUnderTheRoot) {
  TemporaryRoot root("CM");
  EXPECT_EQ(hostPath("C:\\QIRA\\BEST.DBF"), root.path() / "C/QIRA/BEST.DBF");
  // Nothing of that name exists, so the small letters stay; just the drive letter is raised, as
  // its folder is "M".
  EXPECT_EQ(hostPath("m:/qira/best.dbf"), root.path() / "M/qira/best.dbf");
  EXPECT_EQ(driveDirectory('m'), root.path() / "M");
  EXPECT_EQ(driveDirectory('T'), std::nullopt);
  // doubled and mixed separators, "." and ".."
  EXPECT_EQ(hostPath("C:\\QIRA\\\\QZ/./x\\..\\tbest.dbf"), root.path() / "C/QIRA/QZ/tbest.dbf");
}

TEST(Paths, NamesWithoutDriveAreInTheDefaultDirectory) {
  TemporaryRoot root("CM");
  EXPECT_EQ(hostPath("best.dbf"), root.path() / "C/QIRA/best.dbf");
  EXPECT_EQ(hostPath("TTFL\\FBEST.dbf"), root.path() / "C/QIRA/TTFL/FBEST.dbf");
  // From here a bare name goes to M:\DATEN\, while "\QIRA\x.dbf" takes over the drive M alone and
  // not the folder DATEN.
  setDefaultDirectory("M:\\DATEN\\");
  EXPECT_EQ(hostPath("best.dbf"), root.path() / "M/DATEN/best.dbf");
  EXPECT_EQ(hostPath("\\QIRA\\x.dbf"), root.path() / "M/QIRA/x.dbf");
  EXPECT_EQ(defaultDirectory(), "M:\\DATEN\\");
  // a path that begins with "/" is the host's already
  EXPECT_EQ(hostPath((root.path() / "C/QIRA/a.dbf").string()), root.path() / "C/QIRA/a.dbf");
}

TEST(Paths, ExistingNamesAreFoundInAnyCaseNewOnesKeepTheirs) {
  TemporaryRoot root;
  root.write("C/QIRA/MwStDat.dbf", "x");
  root.write("C/QIRA/ttfl/FBest.dbf", "y");
  // The last spelling has no drive and finds the file through the default directory.
  for (const char* spelling : {"C:\\QIRA\\MWSTDAT.DBF", "c:\\qira\\mwstdat.dbf", "C:/Qira/MwStDat.dbf", "mwstdat.DBF"})
    EXPECT_EQ(hostPath(spelling), root.path() / "C/QIRA/MwStDat.dbf") << spelling;
  EXPECT_EQ(hostPath("C:\\QIRA\\TTFL\\FBEST.DBF"), root.path() / "C/QIRA/ttfl/FBest.dbf");
  // The existing folder is found as "ttfl", while the new file keeps the case it was given.
  EXPECT_EQ(hostPath("C:\\QIRA\\TTFL\\LogTBest.dbf"), root.path() / "C/QIRA/ttfl/LogTBest.dbf");
  EXPECT_EQ(hostPath("C:\\QIRA\\Neu\\Auf3.DBF"), root.path() / "C/QIRA/Neu/Auf3.DBF");
  // Spelt as the files are, a path deep below the drive is one look.
  const Requests before = requests();
  EXPECT_EQ(hostPath("C:\\QIRA\\ttfl\\FBest.dbf"), root.path() / "C/QIRA/ttfl/FBest.dbf");
  // Searching folder by folder would cost a look each for QIRA, ttfl and FBest.dbf, three in place
  // of one.
  EXPECT_EQ(requests().looks - before.looks, 1u);
}

TEST(Paths, HostNamesAreUtf8AndMatchInGermanCase) {
  TemporaryRoot root;
  root.write("C/QIRA/Prüfung.txt", "x");
  EXPECT_EQ(hostPath("C:\\QIRA\\PRÜFUNG.TXT"_cp850), root.path() / "C/QIRA/Prüfung.txt");
  // No such file exists, so the name given is used, turned from CP850 into UTF-8.
  EXPECT_EQ(hostPath("C:\\QIRA\\Kränze.bmp"_cp850), root.path() / "C/QIRA/Kränze.bmp");
}

// A message names a file on a drive as the program does, any other by its
// host path, both in the program's code page.
TEST(Paths, AMessageNamesAPathAsTheClerkKnowsIt) {
  TemporaryRoot root("CM");
  std::filesystem::create_directories(root.path() / "elsewhere/net");
  // N lies inside C's folder, so a file in Netz could be named by either drive; the nearer one, N,
  // is expected.
  root.write("drives.conf", "N=" + (root.path() / "C/QIRA/Netz").string() + "\n");
  root.reload();
  const struct {
    std::filesystem::path host;
    std::string_view shown;
  } cases[] = {
      {root.path() / "C/QIRA/PDF/print-0001.pdf", "C:\\QIRA\\PDF\\print-0001.pdf"},
      {root.path() / "M", "M:\\"},
      {root.path() / "C/QIRA/Netz/Prüfung.txt", "N:\\Prüfung.txt"_cp850},
      {root.path() / "C/QIRA/./TTFL/../Kränze.bmp", "C:\\QIRA\\Kränze.bmp"_cp850},
      {"/home/buero/Ausdrucke-Rüttgers/print-0001.pdf", "/home/buero/Ausdrucke-Rüttgers/print-0001.pdf"_cp850},
  };
  // The "TTFL/.." in one case is taken out as text, so that folder need not exist.
  for (const auto& c : cases) EXPECT_EQ(pathText(c.host), c.shown) << c.host;
  // Below the root but in no drive's folder, so the host path itself is shown.
  EXPECT_EQ(pathText(root.path() / "elsewhere/net/x.pdf"), (root.path() / "elsewhere/net/x.pdf").string());
}

TEST(Paths, DrivesConfMapsLettersAndShares) {
  TemporaryRoot root("C");
  std::filesystem::create_directories(root.path() / "elsewhere/net");
  // Seven lines: a remark, M with spaces about "=", a small "t" with a Windows line end, a share
  // with a closing backslash, two that cannot be read (5 and 6), and "Q=", which is valid and
  // means no drive.
  root.write("drives.conf",
             "# the shares of this site\n"
             "M = " +
                 (root.path() / "elsewhere/net").string() +
                 "\n"
                 "t=/mnt/zentrale\r\n"
                 "\\\\Zentrale\\QIRA\\ = /srv/qira\n"
                 "XY=/nowhere\n"
                 "no equals sign\n"
                 "Q=\n");
  root.reload();
  EXPECT_EQ(hostPath("M:\\QIRA\\best.dbf"), root.path() / "elsewhere/net/QIRA/best.dbf");
  EXPECT_EQ(driveDirectory('T'), std::filesystem::path("/mnt/zentrale"));
  EXPECT_EQ(driveDirectory('Q'), std::nullopt);
  // "Q=" is not among the faults although Q stands for no directory.
  ASSERT_EQ(driveConfigurationFaults().size(), 2u);
  EXPECT_EQ(driveConfigurationFaults()[0].line, 5);
  EXPECT_EQ(driveConfigurationFaults()[0].text, "XY=/nowhere");
  EXPECT_EQ(driveConfigurationFaults()[1].line, 6);
  EXPECT_EQ(driveConfigurationFaults()[1].text, "no equals sign");
  EXPECT_EQ(shareDirectory("\\\\zentrale\\qira"), std::filesystem::path("/srv/qira"));
  // Case and the closing backslash do not matter, neither in the file nor in the question.
  EXPECT_EQ(shareDirectory("\\\\ZENTRALE\\QIRA\\"), std::filesystem::path("/srv/qira"));
  EXPECT_EQ(shareDirectory("\\\\zentrale\\andere"), std::nullopt);
  mapDrive('t', root.path() / "C");
  EXPECT_EQ(driveDirectory('T'), root.path() / "C");
  // The line "t=/mnt/zentrale" does not return: mapDrive had replaced it, and the root has no
  // folder T to fall back on.
  unmapDrive('T');
  EXPECT_EQ(driveDirectory('T'), std::nullopt);
}

TEST(Paths, LinesThatMapNothingAreNamed) {
  TemporaryRoot root("CT");
  struct Case {
    const char* line;
    bool read;
  };
  // The lines that fail each break one rule: no "=", a directory not from "/", two letters, a
  // digit for a letter, a share without a directory, a misspelt mark, no name at all. "T=" passes
  // where the share without a directory does not.
  for (const Case& c :
       {Case{"M=/mnt/daten", true}, Case{"T=", true}, Case{"\\\\zentrale\\qira=/mnt/zentrale", true},
        Case{"F removable=/media/f", true}, Case{"f Removable = /media/f", true}, Case{"M:/mnt/daten", false},
        Case{"M=mnt/daten", false}, Case{"MM=/x", false}, Case{"1=/x", false}, Case{"\\\\zentrale\\qira=", false},
        Case{"F removeable=/media/f", false}, Case{"=/x", false}}) {
    root.write("drives.conf", std::string("# Laufwerke\n\n") + c.line + "\n");
    root.reload();
    EXPECT_EQ(driveConfigurationFaults().size(), c.read ? 0u : 1u) << c.line;
    if (!c.read) {
      // A remark and a blank line come before the case, so 3 shows that both are counted.
      EXPECT_EQ(driveConfigurationFaults()[0].line, 3) << c.line;
    }
  }
  // "T=": no drive, whatever folder the root holds, until NET USE connects it.
  root.write("drives.conf", "T=\n");
  root.reload();
  // The root was made with a folder T, which would be the drive if the empty entry did not hide
  // it.
  EXPECT_EQ(driveDirectory('T'), std::nullopt);

  std::filesystem::remove(root.path() / "drives.conf");
  std::filesystem::create_directories(root.path() / "drives.conf");
  root.reload();
  ASSERT_EQ(driveConfigurationFaults().size(), 1u);
  EXPECT_EQ(driveConfigurationFaults()[0].line, 0);
  EXPECT_EQ(driveConfigurationFaults()[0].text, (root.path() / "drives.conf").string());
}

// A root given relative to the working directory, as a command line gives it:
// the host paths handed out find the same files when they come back.
TEST(Paths, ARelativeRootStandsForTheSameFolderThroughout) {
  TemporaryRoot scratch("");
  const std::filesystem::path previous = std::filesystem::current_path();
  // Must come before setRoot, which ties a relative root to the working directory of that moment.
  std::filesystem::current_path(scratch.path());
  scratch.write("rel1/drives.conf", "M=" + (scratch.path() / "netz").string() + "\n");
  setRoot("rel1");
  const std::filesystem::path memo = hostPath("C:\\QIRA\\best.DBT");
  EXPECT_EQ(memo, scratch.path() / "rel1/C/QIRA/best.DBT");
  // A relative result would be taken here for a name in the default directory and lead to another
  // place.
  EXPECT_EQ(hostPath(memo.string()), memo);
  EXPECT_EQ(driveDirectory('M'), scratch.path() / "netz");
  // The working directory belongs to the whole process, so it is put back for the tests that
  // follow.
  std::filesystem::current_path(previous);
}

// A drive is a folder on the host: no path through it leads out of it.
TEST(Paths, ParentFoldersStopAtTheDrivesFolder) {
  TemporaryRoot root("CT");
  root.write("drives.conf", "T=" + (root.path() / "zentrale").string() + "\n");
  root.reload();
  struct Case {
    const char* path;
    const char* host;
  };
  for (const Case& c : {Case{"C:\\QIRA\\..\\..\\printer.conf", "C/printer.conf"}, Case{"C:..\\..\\x.txt", "C/x.txt"},
                        Case{"..\\..\\..\\..\\x.txt", "C/x.txt"}, Case{"\\..\\drives.conf", "C/drives.conf"},
                        Case{"T:\\QIRA\\..\\..\\..\\etc\\passwd", "zentrale/etc/passwd"},
                        Case{"C:\\QIRA\\QZ\\..\\best.dbf", "C/QIRA/best.dbf"}})
    EXPECT_EQ(hostPath(c.path), root.path() / c.host) << c.path;
}

// What the clerk is told of a file the host names: its drive path, by the
// drive that holds it most closely (M lies inside C's folder here).
TEST(Paths, HostPathsAreToldAsDrivePaths) {
  TemporaryRoot root("CM");
  root.write("drives.conf", "M=" + (root.path() / "C/netz").string() + "\n");
  root.reload();
  std::filesystem::create_directories(root.path() / "C/netz");
  const std::string host = root.path().string();
  struct Case {
    std::string path;
    std::string told;
  };
  // The drive path and the empty text are not absolute and come back as they are; printer.conf
  // lies beside the drive folders, so no letter names it.
  const Case cases[] = {
      {host + "/C/QIRA/best.DBF", "C:\\QIRA\\best.DBF"},
      {host + "/C/netz/QIRA/best.DBF", "M:\\QIRA\\best.DBF"},
      {host + "/C/netz/QIRA/./Größe.dbf", std::string("M:\\QIRA\\Größe.dbf"_cp850)},
      {hostPath("M:\\QIRA\\best.DBF").string(), "M:\\QIRA\\best.DBF"},
      {host + "/C", "C:\\"},
      {host + "/printer.conf", host + "/printer.conf"},
      {"/etc/passwd", "/etc/passwd"},
      {"C:\\QIRA\\best.dbf", "C:\\QIRA\\best.dbf"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(pathText(c.path), c.told) << c.path;
}

// A host path back as the drive path that names it, by the drive that holds
// it most closely, a mapped drive inside another one's folder included.
TEST(Paths, AHostPathIsNamedByTheDriveThatHoldsIt) {
  TemporaryRoot root("C");
  std::filesystem::create_directories(root.path() / "C/QIRA/NETZ");
  root.write("drives.conf", "M=" + (root.path() / "C/QIRA/NETZ").string() + "\n");
  root.reload();
  EXPECT_EQ(drivePathOf(root.path() / "C/QIRA/best.DBF"), "C:\\QIRA\\best.DBF");
  // C holds this file as well, as "C:\QIRA\NETZ\QIRA\...", but M's folder lies two parts deeper
  // and wins.
  EXPECT_EQ(drivePathOf(root.path() / "C/QIRA/NETZ/QIRA/TTFL/FBEST.DBF"), "M:\\QIRA\\TTFL\\FBEST.DBF");
  EXPECT_EQ(drivePathOf("/nirgends/best.DBF"), std::nullopt);
}

TEST(Paths, DriveLetter) {
  EXPECT_EQ(driveLetter("c:\\x"), 'C');
  EXPECT_EQ(driveLetter("T:"), 'T');
  EXPECT_EQ(driveLetter("best.dbf"), std::nullopt);
  // A colon in second place is not enough; the character before it must be a letter.
  EXPECT_EQ(driveLetter("1:\\x"), std::nullopt);
  EXPECT_EQ(driveLetter("/tmp"), std::nullopt);
}

}  // namespace
}  // namespace rt::os
