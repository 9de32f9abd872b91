/*
 * Checks how port names are recognised and how configuration text becomes port settings. Most
 * cases parse a string directly; the last one goes through a real file under the fixture's
 * temporary root.
 */
#include "rt/printer/printer_config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "rt/printer/printer_testing.h"
#include "rt/printer/printers.h"

namespace rt::printer {
namespace {

// A colon at the end, surrounding blanks and lower case are accepted, and PRN stands for LPT1.
// Only one digit may follow LPT, and a path ending in LPT1 remains a file name.
TEST(PortNameTest, NamesOfTheParallelPorts) {
  struct Case {
    const char* target;
    std::optional<std::string> port;
  };
  for (const Case& c :
       {Case{"LPT1", "LPT1"}, Case{"lpt1:", "LPT1"}, Case{" LPT1  ", "LPT1"}, Case{"PRN", "LPT1"}, Case{"prn:", "LPT1"},
        Case{"LPT2", "LPT2"}, Case{"LPTA", std::nullopt}, Case{"LPT10", std::nullopt}, Case{"LPT", std::nullopt},
        Case{"blattdr.txt", std::nullopt}, Case{"c:\\QIRA\\LPT1", std::nullopt}, Case{"", std::nullopt}})
    EXPECT_EQ(portName(c.target), c.port) << c.target;
}

// Mixes line ends, letter case and blanks around the equals sign with lines that must be dropped
// without disturbing their neighbours.
TEST(PrinterConfigTest, PortsAndPdfFolder) {
  PrinterConfig config = parsePrinterConfig(
      "# Drucker der Filiale\r\n"
      "lpt1 = |lp -d \"Laser Buero\" -o raw\r\n"
      "LPT2=/dev/usb/lp0\n"
      "  \n"
      "LPT3=\n"
      "COM1=/dev/ttyS0\n"
      "kaputt\n"
      "PDF = /home/buero/Ausdrucke\n");
  EXPECT_EQ(config.port("LPT1"), (PortSetting{{}, {"lp", "-d", "Laser Buero", "-o", "raw"}}));
  EXPECT_EQ(config.port("LPT2"), (PortSetting{"/dev/usb/lp0", {}}));
  // An empty value sets nothing, and unlike LPT1 this port has no default to fall back on.
  EXPECT_EQ(config.port("LPT3"), PortSetting{});
  // LPT1 and LPT2 remain: LPT3 has no value, COM1 is not a known port name, and "kaputt" has no
  // equals sign.
  EXPECT_EQ(config.ports.size(), 2u);
  EXPECT_EQ(config.pdfFolder, std::filesystem::path("/home/buero/Ausdrucke"));
}

// As the README tells it: only double quotes group, and they go.
TEST(PrinterConfigTest, ASpoolCommandsArgumentsAreGroupedByDoubleQuotesOnly) {
  using Arguments = std::vector<std::string>;
  // Single quotes stay in the arguments as ordinary characters, tabs separate like blanks, and an
  // empty pair of double quotes is an argument of its own.
  const struct {
    const char* line;
    Arguments arguments;
  } cases[] = {
      {"LPT1=|sh -c \"gzip > /tmp/a.gz\"", {"sh", "-c", "gzip > /tmp/a.gz"}},
      {"LPT1=|sh -c 'gzip > /tmp/a.gz'", {"sh", "-c", "'gzip", ">", "/tmp/a.gz'"}},
      {"LPT1=|lp\t-d  a\"b c\"d", {"lp", "-d", "ab cd"}},
      {"LPT1=|lp -t \"\"", {"lp", "-t", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(parsePrinterConfig(c.line).port("LPT1").command, c.arguments) << c.line;
}

// Only LPT1 has a default; other ports come back with neither device nor command.
TEST(PrinterConfigTest, WithoutALineLpt1IsTheRawSpoolCommand) {
  PrinterConfig config = parsePrinterConfig("");
  EXPECT_EQ(config.port("LPT1"), (PortSetting{{}, {"lp", "-o", "raw"}}));
  EXPECT_EQ(config.port("LPT2"), PortSetting{});
  EXPECT_FALSE(config.pdfFolder.has_value());
}

using PrinterConfigFileTest = PrinterTest;

// The first read happens before the file exists and must give the default command.
TEST_F(PrinterConfigFileTest, ReadFromTheRoot) {
  EXPECT_EQ(readPrinterConfig().port("LPT1").command.front(), "lp");
  // The temporary stream closes at the end of this statement, so the line is on disk before the
  // next read.
  std::ofstream(root_ / "printer.conf") << "LPT1=/dev/null\n";
  EXPECT_EQ(readPrinterConfig().port("LPT1"), (PortSetting{"/dev/null", {}}));
}

}  // namespace
}  // namespace rt::printer
