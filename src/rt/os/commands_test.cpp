/*
 * Runs whole command lines against a temporary directory tree, then checks the returned status and
 * the files left behind. The folders C and T under the root serve as the drives, so C:\QIRA in a
 * command is C/QIRA in the checks. Each test has its own fixture and so its own root.
 */
#include "rt/os/commands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "rt/core/error.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"
#include "rt/os/temporary_root_testing.h"

namespace rt::os {
namespace {

using testing::TemporaryRoot;

class Commands : public ::testing::Test {
 protected:
  TemporaryRoot root{"CT"};
};

TEST_F(Commands, CopyWithWildcardsAndTheRenameForm) {
  root.write("C/QIRA/tbest.dbf", "1");
  root.write("C/QIRA/tvv.dbt", "2");
  // Each wildcard in the target takes over what the source has in that place: tbest.dbf becomes
  // tbest.bkf and tvv.dbt becomes tvv.bkt.
  EXPECT_EQ(runCommandLine("/C COPY C:\\QIRA\\t*.db? C:\\QIRA\\t*.bk?"), 0);
  EXPECT_EQ(root.names("C/QIRA"), (std::vector<std::string>{"tbest.bkf", "tbest.dbf", "tvv.bkt", "tvv.dbt"}));
  root.write("T/QIRA/MWSTDAT.DBF", "server");
  // The blank in front and the lower-case "/c copy" must not matter.
  EXPECT_EQ(runCommandLine(" /c copy T:\\QIRA\\MWSTDAT.DBF C:\\QIRA\\MWSTDAT.DBF"), 0);
  EXPECT_EQ(root.read("C/QIRA/MWSTDAT.DBF"), "server");
  // A pattern without a match is a status, not an Error.
  EXPECT_EQ(runCommandLine("/C COPY C:\\QIRA\\nothing*.dbf C:\\QIRA\\SERVER\\"), 1);
}

// File names come from tables and settings: whatever they hold, they name files.
TEST_F(Commands, ACopyCopiesExactlyTheFileItNamesAndRunsNothingElse) {
  // Each file holds its own name, so reading a copy shows which file it came from.
  for (const char* name : {"o\"neil.dbf", "it's.dbf", "a;b.dbf", "x&ERASE.dbf", "$(touch pwned).dbf", "back`tick`.dbf"})
    root.write(std::filesystem::path("C/QIRA") / name, name);
  EXPECT_EQ(runCommandLine("/C COPY C:\\QIRA\\o\"neil.dbf C:\\QIRA\\copy1.dbf"), 0);
  EXPECT_EQ(runCommandLine("/C COPY C:\\QIRA\\it's.dbf C:\\QIRA\\copy2.dbf"), 0);
  EXPECT_EQ(runCommandLine("/C COPY C:\\QIRA\\a;b.dbf C:\\QIRA\\copy3.dbf"), 0);
  EXPECT_EQ(runCommandLine("/C COPY C:\\QIRA\\x&ERASE.dbf C:\\QIRA\\copy4.dbf"), 0);
  // This name contains a blank and therefore needs the quotes; the others work without.
  EXPECT_EQ(runCommandLine("/C COPY \"C:\\QIRA\\$(touch pwned).dbf\" C:\\QIRA\\copy5.dbf"), 0);
  EXPECT_EQ(runCommandLine("/C COPY C:\\QIRA\\back`tick`.dbf C:\\QIRA\\copy6.dbf"), 0);
  EXPECT_EQ(root.read("C/QIRA/copy1.dbf"), "o\"neil.dbf");
  EXPECT_EQ(root.read("C/QIRA/copy2.dbf"), "it's.dbf");
  EXPECT_EQ(root.read("C/QIRA/copy3.dbf"), "a;b.dbf");
  EXPECT_EQ(root.read("C/QIRA/copy4.dbf"), "x&ERASE.dbf");
  EXPECT_EQ(root.read("C/QIRA/copy5.dbf"), "$(touch pwned).dbf");
  EXPECT_EQ(root.read("C/QIRA/copy6.dbf"), "back`tick`.dbf");
  // Six files and their six copies, nothing more.
  EXPECT_EQ(root.names("C/QIRA").size(), 12u);

  // a second command after a separator is no command
  EXPECT_THROW(runCommandLine("/C COPY C:\\QIRA\\a;b.dbf C:\\QIRA\\c.dbf & ERASE /Q C:\\QIRA\\*.*"), Error);
  // ";ERASE" sticks to the target, but "/Q" and the pattern are further words, so COPY has four
  // arguments and refuses before copying.
  EXPECT_THROW(runCommandLine("/C COPY C:\\QIRA\\a;b.dbf C:\\QIRA\\c.dbf;ERASE /Q C:\\QIRA\\*.*"), Error);
  // Here there are just two arguments, so the copy runs, into a file named "c.dbf;ERASE".
  EXPECT_EQ(runCommandLine("/C COPY C:\\QIRA\\a;b.dbf C:\\QIRA\\c.dbf;ERASE"), 0);
  // The quotes make the whole text one target; the copy fails with 1 and erases nothing.
  EXPECT_EQ(runCommandLine("/C COPY C:\\QIRA\\a;b.dbf \"C:\\QIRA\\d.dbf | ERASE /Q C:\\QIRA\\*.*\""), 1);
  // The twelve from before and "c.dbf;ERASE".
  EXPECT_EQ(root.names("C/QIRA").size(), 13u);
  EXPECT_EQ(root.read("C/QIRA/c.dbf;ERASE"), "a;b.dbf");
  // A shell that expanded the file name would have left "pwned" in its working directory, so both
  // possible places are checked.
  EXPECT_FALSE(std::filesystem::exists(root.path() / "C/QIRA/pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(Commands, MakeDirectory) {
  EXPECT_EQ(runCommandLine("/C MD C:\\QIRA\\SERVER"), 0);
  // The folder artikel does not exist yet and is made along the way.
  EXPECT_EQ(runCommandLine("/C MD C:\\QIRA\\artikel\\artneu"), 0);
  // A doubled backslash counts as one separator.
  EXPECT_EQ(runCommandLine("/C MD T:\\QIRA\\\\QZ"), 0);
  EXPECT_TRUE(directoryExists("C:\\QIRA\\SERVER"));
  EXPECT_TRUE(directoryExists("C:\\QIRA\\artikel\\artneu"));
  EXPECT_TRUE(directoryExists("T:\\QIRA\\QZ"));
  // A folder that exists in another case counts as made, and the listing below shows that no
  // second one appears.
  EXPECT_EQ(runCommandLine("/C MD C:\\QIRA\\server"), 0);
  EXPECT_EQ(root.names("C/QIRA"), (std::vector<std::string>{"SERVER", "artikel"}));
}

TEST_F(Commands, EraseQuietlyByPattern) {
  for (const char* name : {"tbest.dbf", "tvv.dbf", "tbest.dbt"})
    root.write(std::filesystem::path("C/QIRA/QZ") / name, name);
  root.write("C/QIRA/best.dbf", "stays");
  EXPECT_EQ(runCommandLine("/C ERASE /Q C:\\QIRA\\QZ\\*.*"), 0);
  EXPECT_TRUE(root.names("C/QIRA/QZ").empty());
  // Erasing from an empty folder still succeeds, since no matching file is left.
  EXPECT_EQ(runCommandLine("/C ERASE /Q C:\\QIRA\\QZ\\*.*"), 0);
  // The folder QZ itself stays, and so does the file outside it.
  EXPECT_EQ(root.names("C/QIRA"), (std::vector<std::string>{"QZ", "best.dbf"}));
}

TEST_F(Commands, NetUseMapsAndUnmapsTheLetter) {
  std::filesystem::create_directories(root.path() / "zentrale/QIRA");
  root.write("drives.conf", "\\\\server\\qira = " + (root.path() / "zentrale").string() + "\n");
  // drives.conf was written after the root was set up, so it has to be read again before the share
  // is known.
  root.reload();
  // Without its folder the letter T starts out unmapped, so a later mapping can only come from NET
  // USE.
  std::filesystem::remove(root.path() / "T");
  EXPECT_EQ(driveDirectory('T'), std::nullopt);
  // The password and both switches are accepted and do not affect the directory mapped.
  EXPECT_EQ(runCommandLine("/C NET USE T: \\\\server\\qira geheim /USER:filiale3 /PERSISTENT:YES"), 0);
  EXPECT_EQ(hostPath("T:\\QIRA\\MWSTDAT.DBF"), root.path() / "zentrale/QIRA/MWSTDAT.DBF");
  EXPECT_EQ(runCommandLine("/C NET USE T: \\\\server\\qira /DELETE"), 0);
  EXPECT_EQ(driveDirectory('T'), std::nullopt);
  // a share that is not configured, or not there, maps nothing
  EXPECT_NE(runCommandLine("/C NET USE T: \\\\other\\share pw /USER:x /PERSISTENT:yes"), 0);
  // A host path is mapped only if the directory exists.
  EXPECT_NE(runCommandLine("/C NET USE T: " + (root.path() / "missing").string()), 0);
  EXPECT_EQ(driveDirectory('T'), std::nullopt);
  // a host directory given as the share
  EXPECT_EQ(runCommandLine("/C NET USE T: " + (root.path() / "zentrale").string()), 0);
  EXPECT_EQ(driveDirectory('T'), root.path() / "zentrale");
  // The share may be left out when the letter is released.
  EXPECT_EQ(runCommandLine("/C NET USE T: /DELETE"), 0);
  EXPECT_EQ(driveDirectory('T'), std::nullopt);
}

TEST_F(Commands, StartRunsTheProgramDetachedWithHostPaths) {
  // The argument's drive path is turned into a host path, and the semicolon stays part of the file
  // name.
  EXPECT_EQ(runCommandLine(" /C START touch c:\\QIRA\\Auftadr;x.txt"), 0);
  auto started = root.path() / "C/QIRA/Auftadr;x.txt";
  // The program runs on its own and may finish after the call returns, so the test waits up to 500
  // times 10 ms, about five seconds, for its file.
  for (int i = 0; i < 500 && !std::filesystem::exists(started); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(std::filesystem::exists(started));
  EXPECT_EQ(runCommandLine("/C START no-such-word-processor c:\\QIRA\\Auftadr.txt"), 1);
  // The file exists by now, but touch made it without execute permission, so it cannot be started
  // as a program.
  EXPECT_EQ(runCommandLine("/C START C:\\QIRA\\Auftadr;x.txt"), 1);
}

TEST_F(Commands, UnknownCommandsAndFormsRaise) {
  // The lines cover unknown commands, lines with no command, too few or too many arguments, a bad
  // drive letter, a quote never closed and a closing quote followed by more text.
  for (const char* line :
       {"/C FORMAT C:", "/C DEL C:\\QIRA\\*.*", "/C rm -rf /", "/C", "", "   ", "/C COPY C:\\QIRA\\a.dbf",
        "/C COPY a b c", "/C MD", "/C MD a b", "/C ERASE /Q", "/C NET VIEW", "/C NET USE",
        "/C NET USE T:", "/C NET USE TT: \\\\s\\q", "/C NET USE T: \\\\s\\q pw extra", "/C START",
        "/C COPY \"C:\\QIRA\\a.dbf C:\\x.dbf", "/C COPY \"C:\\QIRA\\a\"b.dbf C:\\x.dbf"}) {
    try {
      runCommandLine(line);
      // Reached only when the line was accepted, which is the failure this test looks for.
      ADD_FAILURE() << line;
    } catch (const Error& error) {
      // The kind is checked too, so that an Error raised for another reason does not pass as a
      // refusal.
      EXPECT_EQ(error.kind(), Error::Kind::Command) << line;
    }
  }
}

}  // namespace
}  // namespace rt::os
