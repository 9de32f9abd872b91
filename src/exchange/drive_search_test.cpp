/*
 * Checks the drive searches against drives that are folders under the test root. drives() writes
 * which letters exist and reloads the root, and folder() puts directories on them. The searches
 * are then judged by the path returned and, for the transfer drive, also by the pause spent, the
 * boxes shown and the folders on disk.
 */
#include "exchange/drive_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exchange/exchange_testing.h"
#include "rt/os/listing.h"

namespace exchange {
namespace {

using Strings = std::vector<std::string>;

// Drives as drives.conf gives them: "F" a removable drive holding a stick,
// "f" one without, "D" a fixed drive; each a folder of the root.
class DriveSearchTest : public testing::ExchangeTest {
 protected:
  void drives(const std::string& letters) {
    std::string conf;
    for (char letter : letters) {
      const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
      const std::filesystem::path folder = root_.path() / "media" / std::string(1, upper);
      // An upper-case letter gets its folder, the stick; a lower-case one is only named in the
      // file, so the folder it points to is absent.
      if (std::isupper(static_cast<unsigned char>(letter))) std::filesystem::create_directories(folder);
      conf += std::string(1, upper) + (upper == 'D' ? "" : " removable") + "=" + folder.string() + "\n";
    }
    root_.write("drives.conf", conf);
    root_.reload();
  }
  void folder(const std::string& relative) { std::filesystem::create_directories(root_.path() / "media" / relative); }
};

TEST_F(DriveSearchTest, TheFirstRemovableDriveFromSDownwardsThatHoldsOrTakesTheFolder) {
  struct Case {
    const char* name;
    const char* drives;
    Strings folders;  // made on the drives before the search
    const char* transfer;
    std::optional<std::string> found;
    int pausedHundredths;  // a pause after every attempt to make the folder
    bool box;
  };
  // The pauses follow from the attempts, 100 hundredths each: G without the folder pauses once,
  // while H, which takes no folder, pauses twice before G pauses once, 300 in all.
  const Case cases[] = {
      {"higher letter first", "FG", {"F/QIRA/QZ", "G/QIRA/QZ"}, "T:\\QIRA\\", "G:\\QIRA\\", 0, false},
      {"a fixed drive is no stick", "DF", {"D/QIRA/QZ", "F/QIRA/QZ"}, "T:\\QIRA\\", "F:\\QIRA\\", 0, false},
      {"folder made", "G", {}, "T:\\QIRA\\BA\\", "G:\\QIRA\\BA\\", 100, false},
      {"two attempts, then the next drive", "HG", {}, "T:\\QIRA\\", "G:\\QIRA\\", 300, false},
      {"without trailing separator", "G", {"G/QIRA/QZ"}, "T:\\QIRA", "G:\\QIRA", 0, false},
      {"no stick in the drive", "g", {}, "T:\\QIRA\\", std::nullopt, 0, true},
      {"no removable drive", "D", {"D/QIRA/QZ"}, "T:\\QIRA\\", std::nullopt, 0, false},
      {"a site code", "G", {}, "BA", std::nullopt, 0, false},
      {"blank", "G", {}, "", std::nullopt, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Folders left by the case before would be found again and change the result.
    std::filesystem::remove_all(root_.path() / "media");
    drives(c.drives);
    for (const std::string& made : c.folders) folder(made);
    // A file where the folder tree should go: the drive takes no folder.
    if (std::string(c.name).starts_with("two")) root_.write("media/H/QIRA", "");
    answerBoxes(c.box ? 1 : 0);
    // Box texts and pauses both add up over the cases, so the texts are cleared here and the
    // pauses measured as a difference.
    shown_.clear();
    const int paused = console_.pausedHundredths();
    const std::optional<TransferDrive> drive = TStickDrive(c.transfer);
    // This ends the test on a mismatch, because the comparisons below read the expected path,
    // which must be there when a drive was found.
    ASSERT_EQ(drive.has_value(), c.found.has_value());
    if (drive) {
      EXPECT_EQ(drive->directory, *c.found);
      EXPECT_EQ(drive->letter, c.found->front());
      EXPECT_TRUE(rt::os::directoryExists(*c.found + "\\QZ"));
    }
    EXPECT_EQ(console_.pausedHundredths() - paused, c.pausedHundredths);
    EXPECT_EQ(shown_, c.box ? Strings{"Kein USB-Stick angeschlossen!?"} : Strings{});
    EXPECT_FALSE(std::filesystem::exists(root_.path() / "media" / "G" / "BA")) << "nothing made for a site code";
  }
}

TEST_F(DriveSearchTest, TheComparisonDriveIsSoughtFromRDownToE) {
  // S, R, F and E are removable with a stick in each, D is fixed and without a folder. Taking the
  // folder away from F and then from E moves the result down to E and then to nothing.
  drives("SRFEd");
  for (const char* letter : {"S", "F", "E"}) folder(std::string(letter) + "/VEK/Abgleich");
  EXPECT_EQ(StickDrive("\\VEK\\Abgleich"), "F:\\VEK\\Abgleich") << "S: is not tried, R: lacks the folder";
  std::filesystem::remove_all(root_.path() / "media" / "F" / "VEK");
  EXPECT_EQ(StickDrive("\\VEK\\Abgleich"), "E:\\VEK\\Abgleich");
  std::filesystem::remove_all(root_.path() / "media" / "E" / "VEK");
  EXPECT_EQ(StickDrive("\\VEK\\Abgleich"), std::nullopt);
}

TEST_F(DriveSearchTest, ADriveIsReadyNotReadyOrUnknown) {
  // F holds a stick, G is a drive without one and Q is not in the file, which gives 0, -1 and -2.
  drives("Fg");
  EXPECT_EQ(IsDriveReady("C:\\"), 0);
  EXPECT_EQ(IsDriveReady("F"), 0);
  EXPECT_EQ(IsDriveReady("G:"), -1);
  EXPECT_EQ(IsDriveReady("Q"), -2);
  EXPECT_EQ(IsDriveReady(""), -2);
}

}  // namespace
}  // namespace exchange
