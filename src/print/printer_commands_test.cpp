/*
 * Tests how drubef is turned into font slots and geometry for HP and Epson, and how the settings
 * screen changes it. The fixture fills record 1 with sample strings; the font tests let a first
 * reading append record 2 and then work on that. The screen tests queue their keystrokes before
 * DRUBEF runs and afterwards check the record by reading the commands again.
 */
#include "print/printer_commands.h"

#include <gtest/gtest.h>

#include <chrono>

#include "print/print_testing.h"
#include "print/print_values.h"
#include "rt/console/keys.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"

namespace print {
namespace {

class PrinterCommandTable : public testing::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    makePrinterCommands({{"hpnorm", "(s10H"},
                         {"hp12p", "(s12H"},
                         {"hp14p", "(s14H"},
                         {"hpres1", "(s16.6H"},
                         {"hpres4", "&l1O"},
                         {"hpres5", "100050042025"},
                         {"epnorm", "P"},
                         {"ep12p", "M"},
                         {"ep14p", "W1"},
                         {"epres1", "g"},
                         {"epres5", "010   008 12"}});
  }

  // Opens drubef in area 12 and leaves it open and selected; a test that reads the commands
  // afterwards closes it first. EXPECT_TRUE is used because the ASSERT macros do not compile in a
  // function that returns a value.
  rt::db::WorkArea& openCommands() {
    rt::db::select(12);
    EXPECT_TRUE(rt::db::current().use("drubef"));
    return rt::db::current();
  }
};

TEST_F(PrinterCommandTable, EachPrinterKindReadsItsSlotsAndGeometry) {
  // hpnorm fills slot 1, hp12p and hp14p slots 2 and 3, hpres1 to hpres4 slots 4 to 7. The fixture
  // sets neither hpres2 nor hpres3, hence the two empty strings.
  PrinterCommands hp = readPrinterCommands(PrinterKind::Hp);
  EXPECT_EQ(hp.fontSlots, (std::array<std::string, 7>{"(s10H", "(s12H", "(s14H", "(s16.6H", "", "", "&l1O"}));
  // The reading has already put the geometry in force: 100050042025 splits into 100, 050, 042 and
  // 025.
  Geometry layout = geometry();
  EXPECT_EQ(layout.offsetY, 100);
  EXPECT_EQ(layout.offsetX, 50);
  EXPECT_EQ(layout.rowPitch, 42);
  EXPECT_EQ(layout.columnPitch, 25);
  EXPECT_FALSE(rt::db::current().isOpen());

  PrinterCommands epson = readPrinterCommands(PrinterKind::Epson);
  EXPECT_EQ(epson.fontSlots, (std::array<std::string, 7>{"P", "M", "W1", "g", "", "", ""}));
  // Here the parts are 010, three blanks, 008 and a blank followed by 12.
  layout = geometry();
  EXPECT_EQ(layout.offsetY, 10);
  EXPECT_EQ(layout.offsetX, 0);  // a blank part
  EXPECT_EQ(layout.rowPitch, 8);
  EXPECT_EQ(layout.columnPitch, 12);

  for (auto [setting, kind] : {std::pair{"HP", PrinterKind::Hp}, std::pair{"hp", PrinterKind::Hp},
                               std::pair{"EP", PrinterKind::Epson}, std::pair{"", PrinterKind::Epson}}) {
    setValue("cDrucker", setting);
    EXPECT_EQ(printerKind(), kind) << setting;
  }
}

TEST_F(PrinterCommandTable, TheFirstFontReaderAppendsTheFontRecord) {
  PrinterCommands fonts = readPrinterCommands(PrinterKind::Hp, CommandRecord::Fonts);
  // The record just appended is blank, so the slots come back empty.
  EXPECT_EQ(fonts.fontSlots, (std::array<std::string, 7>{}));
  EXPECT_EQ(openCommands().lastRec(), 2u);
  // The font record stays the last one; line printers keep reading record 1.
  rt::db::current().goTo(2);
  EXPECT_TRUE(rt::db::current().lock());
  rt::db::current().put("hpnorm", "12.Courier New");
  rt::db::current().close();
  EXPECT_EQ(readPrinterCommands(PrinterKind::Hp, CommandRecord::Fonts).fontSlots[0], "12.Courier New");
  EXPECT_EQ(readPrinterCommands(PrinterKind::Hp).fontSlots[0], "(s10H");
  // The second font reading found record 2 and appended no further one.
  EXPECT_EQ(openCommands().lastRec(), 2u);
}

TEST_F(PrinterCommandTable, AFontRecordLockedElsewhereGivesTheDefaultsWithoutAQuestion) {
  // This reading appends record 2, which has to exist before the other area can lock it.
  readPrinterCommands(PrinterKind::Hp, CommandRecord::Fonts);
  rt::db::WorkArea& other = rt::db::area(30);
  rt::db::OpenOptions shared;
  shared.alias = "ANDERE";
  ASSERT_TRUE(other.use("drubef", shared));
  other.goTo(2);
  ASSERT_TRUE(other.lock(2));
  other.put("hpnorm", "14.Arial");
  other.commit();
  // Values unlike the zeros a blank geometry field would give, so an overwritten geometry would
  // show.
  setGeometry({1, 2, 3, 4});

  // readPrinterCommands opens drubef in the selected area, so one other than area 30, which holds
  // the lock, is selected.
  rt::db::select(20);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(readPrinterCommands(PrinterKind::Hp, CommandRecord::Fonts).fontSlots, (std::array<std::string, 7>{}));
  EXPECT_EQ(geometry().offsetY, 1) << "the geometry in force stays";
  // The lock is tried for five seconds; the bound of 4900 ms leaves a tenth of a second of
  // tolerance. The test takes that long to run.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4900)) << "tried for a while";
  other.close();
  EXPECT_EQ(readPrinterCommands(PrinterKind::Hp, CommandRecord::Fonts).fontSlots[0], "14.Arial");
}

TEST_F(PrinterCommandTable, TheScreenShowsTheControlStringsAndLeavesOnNo) {
  // Neither x nor the capital J settles the question; the n does, and scriptDone shows that the
  // screen took all three keys.
  console_->type("x").type("J").type("n");
  DRUBEF();
  EXPECT_TRUE(console_->scriptDone());
  EXPECT_EQ(readPrinterCommands(PrinterKind::Hp).fontSlots[1], "(s12H");
}

TEST_F(PrinterCommandTable, TheScreenEditsTheRecordUntilConfirmed) {
  console_->type("j").press(rt::console::key::Enter);  // the Enter typed right after the answer goes with it
  // Three times Enter passes ep12p, ep14p and epnorm. The blank row 9 takes no key, so the next
  // typing lands in hp12p.
  console_->press(rt::console::key::Enter, 3);         // the Epson strings as they are
  console_->type("(s13H").press(rt::console::key::Enter);
  console_->press(rt::console::key::PgDn);
  console_->type("n");  // shown again, with the values as stored now
  // Four steps down from ep12p reach hp14p. Esc drops what is typed there, so slot 3 still reads
  // (s14H at the end.
  console_->press(rt::console::key::Down, 4);
  console_->type("(s15H");
  console_->press(rt::console::key::Esc).type("j");  // the typing dropped: keeps what was left before
  console_->type("j");
  DRUBEF();
  EXPECT_TRUE(console_->scriptDone());
  PrinterCommands hp = readPrinterCommands(PrinterKind::Hp);
  EXPECT_EQ(hp.fontSlots[1], "(s13H");
  EXPECT_EQ(hp.fontSlots[2], "(s14H");
  EXPECT_EQ(readPrinterCommands(PrinterKind::Epson).fontSlots[1], "M");
}

}  // namespace
}  // namespace print
