/*
 * Checks how escape texts choose fonts and how a printer kind's stored commands become codes and
 * geometry. The font cases set the codes directly as memory variables, while the last test fills
 * the command table and lets takePrinterCodes load them.
 */
#include <gtest/gtest.h>

#include "invoiceprint/invoiceprint.h"
#include "print/print_testing.h"
#include "print/print_values.h"
#include "rt/core/memvars.h"

namespace invoiceprint {
namespace {

class FontCodes : public print::testing::PrintTest {
 protected:
  static void codes(std::string_view bold12, std::string_view bold14, std::string_view normal) {
    rt::memvars().set("z12p", bold12);
    rt::memvars().set("z14p", bold14);
    rt::memvars().set("znorm", normal);
  }
};

TEST_F(FontCodes, TheFirstCodeATextBeginsWithChoosesTheFontOnThePagePrinter) {
  struct Case {
    const char* name;
    std::string z12p, z14p, znorm;
    std::string port;
    std::string argument;
    std::string result;
    std::vector<std::string> fonts;
  };
  // The list each case starts with; a case expects it back where the page printer finds no
  // matching code.
  const std::vector<std::string> before = {"10.Arial"};
  const std::vector<Case> cases = {
      {"bold 12", "(s3B", "(s14V", "(s0B", "LPTA", "\x1b(s3B", "", {"12.COURIER NEW Fett"}},
      {"bold 14", "(s3B", "(s14V", "(s0B", "LPTA", "\x1b(s14V", "", {"14.COURIER NEW Fett"}},
      {"normal, the blank behind swallowed", "(s3B", "(s14V", "(s0B", "LPTA", "\x1b(s0B ", "", {"12.COURIER NEW"}},
      {"line printer", "(s3B", "(s14V", "(s0B", "LPT1", "\x1b(s3BMeyer", "\x1b(s3BMeyer", {}},
      {"no escape", "(s3B", "(s14V", "(s0B", "LPTA", "(s3B", "(s3B", before},
      {"unknown code", "(s3B", "(s14V", "(s0B", "LPTA",
       "\x1b"
       "E",
       "\x1b"
       "E",
       before},
      {"empty 12-point code takes every escape", "", "(s14V", "(s0B", "LPTA", "\x1b(s14V", "", {"12.COURIER NEW Fett"}},
      {"12-point code a beginning of the 14-point one",
       "(s1",
       "(s14V",
       "(s0B",
       "LPTA",
       "\x1b(s14V",
       "",
       {"12.COURIER NEW Fett"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    codes(c.z12p, c.z14p, c.znorm);
    print::setValue("cLPT", c.port);
    // Set anew for each case, so that a list left alone differs from one emptied by the line
    // printer, and no font carries over from the case before.
    print::setValue("aFonts", rt::Value::array({rt::Value("10.Arial")}));
    EXPECT_EQ(Z1214(c.argument), c.result);
    EXPECT_EQ(print::fontList(), c.fonts);
  }
}

// An unset code reads as empty, so the bare escape already matches the first entry tried, 12 point
// bold, and the X behind it is swallowed.
TEST_F(FontCodes, CodesNotSetYetReadAsEmpty) {
  print::setValue("cLPT", "LPTA");
  EXPECT_EQ(Z1214("\x1b"
                  "X"),
            "");
  EXPECT_EQ(print::fontList(), std::vector<std::string>{"12.COURIER NEW Fett"});
}

// The geometry is read in groups of three digits: "010020042025" gives offsets 10 and 20, row
// pitch 42 and column pitch 25.
TEST_F(FontCodes, APrintTakesTheCodesAndTheGeometryOfItsPrinterKind) {
  makePrinterCommands({{"HP12P", "(s3B"},
                       {"HPNORM", "(s0B"},
                       {"HPRES5", "000000050030"},
                       {"EP12P", "E"},
                       {"EP14P", "Ew1"},
                       {"EPNORM", "F"},
                       {"EPRES5", "010020042025"}});
  takePrinterCodes(print::PrinterKind::Epson);
  EXPECT_EQ(rt::memvars().text("z12p"), "E");
  EXPECT_EQ(rt::memvars().text("z14p"), "Ew1");
  EXPECT_EQ(rt::memvars().text("znorm"), "F");
  const print::Geometry geometry = print::geometry();
  EXPECT_EQ(geometry.offsetY, 10);
  EXPECT_EQ(geometry.offsetX, 20);
  EXPECT_EQ(geometry.rowPitch, 42);
  EXPECT_EQ(geometry.columnPitch, 25);
  // A second call replaces the first kind's values: the 12 point code changes from "E" to "(s3B"
  // and the column pitch from 25 to 30, the last group of "000000050030".
  takePrinterCodes(print::PrinterKind::Hp);
  EXPECT_EQ(rt::memvars().text("z12p"), "(s3B");
  EXPECT_EQ(print::geometry().columnPitch, 30);
}

}  // namespace
}  // namespace invoiceprint
