/*
 * Checks the start banner by reading back console rows, and checks that STANDARD turns the colour
 * codes in the settings record into console colours. Both tests write the settings record first,
 * since the code under test reads it from the table.
 */
#include "shell/start_banner.h"

#include <gtest/gtest.h>

#include "rt/console/text_console.h"
#include "rt/db/workareas.h"
#include "shell/settings.h"
#include "shell/shell_testing.h"

namespace shell {
namespace {

class StartBanner : public testing::ShellTest {};

TEST_F(StartBanner, DrawsTheProgramTheFirmAndANoticeInBoxesAtColumn18) {
  setSettings({{"beststr", "Marktplatz 3"}, {"bestort", "12345 Quellbrunn"}});
  // Row 20 lies below everything the banner draws, so only clearing the console can remove this
  // text.
  console_.console().write(20, 0, "vorher");
  EROFF();
  const std::string line = [] {
    std::string l;
    for (int i = 0; i < 40; ++i) l += "═";
    return l;
  }();
  EXPECT_EQ(screenLine(4).substr(0, 18), std::string(18, ' '));
  EXPECT_TRUE(screenLine(4).substr(18).starts_with("┌─")) << screenLine(4);
  EXPECT_NE(screenLine(5).find("BESTATTUNGS-VERWALTUNG"), std::string::npos);
  EXPECT_EQ(screenLine(8), std::string(18, ' ') + "╔" + line + "╗");
  EXPECT_EQ(screenLine(13), std::string(18, ' ') + "╚" + line + "╝");
  EXPECT_NE(screenLine(9).find("Bestattungs-Institut"), std::string::npos);
  EXPECT_NE(screenLine(11).find("Marktplatz 3"), std::string::npos);
  EXPECT_NE(screenLine(12).find("12345 Quellbrunn"), std::string::npos);
  EXPECT_TRUE(screenLine(14).substr(18).starts_with("┌")) << screenLine(14);
  EXPECT_EQ(screenLine(20), "") << "the console is cleared first";
}

TEST_F(StartBanner, StandardMakesTheSettingsColourCodesTheConsolesColours) {
  setSettings({{"kto1", "W"}, {"kto2", "B"}, {"kto3", "GR+"}, {"kto4", "N"}, {"kto5", "W"}, {"kto6", "R"}});
  console_.console().setColour("W/B,GR+/N,,,W/R");
  // setColour returns the setting it replaces. This call therefore yields the expected colours in
  // the console's own spelling and also leaves W/N behind, so the comparison below can only
  // succeed if STANDARD really changes the colours.
  const std::string expected = console_.console().setColour("W/N");
  STANDARD();
  EXPECT_EQ(console_.console().setColour("W/N"), expected);
  EXPECT_EQ(rt::db::current().alias(), "MWSTDAT") << "left open where it was opened";
}

}  // namespace
}  // namespace shell
