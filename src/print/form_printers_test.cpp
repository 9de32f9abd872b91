/*
 * Checks the text-mode form printers against the exact bytes that reach a recording printer, with
 * a scripted console giving the answers. The FormPrinters fixture supplies the printer commands
 * and one case record; FormTable adds a form whose elements each take a different path through
 * asking and printing. The expected strings are put together by at, esc and inFont in the order in
 * which ZS_ and Fdr_ send them, so a change in that order fails here even if the page would look
 * the same.
 */
#include "print/form_printers.h"

#include <gtest/gtest.h>

#include "print/print_state.h"
#include "print/print_testing.h"
#include "print/print_values.h"
#include "print/printer_commands.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/workareas.h"
#include "rt/expr/install.h"

namespace print {
namespace {

using namespace rt::literals;
using rt::console::key::Enter;

// Takes printer units with offset and pitch already worked in, not form rows and columns; the
// vertical position goes first.
std::string at(int y, int x) { return "\x1b*p" + std::to_string(y) + "Y\x1b*p" + std::to_string(x) + "X"; }
std::string esc(const std::string& controlString) { return "\x1b" + controlString; }
// A text in a font of the form printer, then the normal font (s10H again.
std::string inFont(const std::string& text, const std::string& font = "(s10H") {
  // The default font equals the normal one because an element without a font slot still sends its
  // font before the text and the normal font after it.
  return esc(font) + text + esc("(s10H");
}

class FormPrinters : public testing::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    rt::expr::install();
    // The tests below read hpres5 in groups of three digits: vertical offset 100, horizontal
    // offset 50, row pitch 50, column pitch 30.
    makePrinterCommands({{"hpnorm", "(s10H"},
                         {"hp12p", "(s12H"},
                         {"hpres1", "(s8H"},
                         {"hpres5", "100050050030"},
                         {"epnorm", "P"},
                         {"epres5", "000000001001"}});
    makeTable("best", "best",
              {{{"name", "Meier"},
                {"auftrnr", 4711},
                {"famstand", "vh"},
                {"konf", "r.k"},
                {"gestorben", rt::Date::fromYmd(2024, 1, 5)}}});
    rt::db::select(1);
    EXPECT_TRUE(rt::db::current().use("best"));
    // The case lies in area 1 but area 3 stays selected, so a test can tell whether a print gave
    // the selection back.
    rt::db::select(3);
  }
};

TEST_F(FormPrinters, CursorPositionsAndCounters) {
  struct Case {
    const char* geometry;
    const char* kind;
    double row, column;
    std::string bytes;
    int counterRow, counterColumn;
  };
  for (const Case& c : {
           // Row 10 gives 100 + 10 * 50 = 600 and column 5 gives 50 + 5 * 30 = 200. In the next
           // case the row is above the limit, so 120 and 900 only gain the offsets.
           Case{"100050050030", "HP", 10, 5, at(600, 200), 10, 5},
           Case{"100050050030", "HP", 120, 900, at(220, 950), 2, 30},
           Case{"100050042025", "HP", 2.5, 1.5, at(205, 87), 2, 1},
           Case{"100050000000", "HP", 120, 900, at(220, 950), 120, 900},  // no pitch: one unit
           Case{"100050050030", "EP", 10, 5, "", 0, 0},
       }) {
    SCOPED_TRACE(std::string(c.geometry) + " " + c.kind);
    setGeometry(parseGeometry(c.geometry));
    setValue("cDrucker", c.kind);
    ASSERT_TRUE(Drucker_an(2));
    // The recorder keeps the bytes of earlier cases and of switching on, so only what follows this
    // point is compared.
    std::size_t before = recorder_->lineBytes().size();
    // Starting from 0 shows in the Epson case that ZS_ leaves the counters alone as well as
    // sending nothing.
    linePrinter().setPosition(0, 0);
    EXPECT_TRUE(ZS_(c.row, c.column));
    EXPECT_EQ(recorder_->lineBytes().substr(before), c.bytes);
    EXPECT_EQ(linePrinter().row(), c.counterRow);
    EXPECT_EQ(linePrinter().column(), c.counterColumn);
    Drucker_aus();
  }
}

TEST_F(FormPrinters, CodesBecomeWords) {
  for (auto [code, word] : {std::pair{"le", "ledig"}, std::pair{"vh", "verheiratet"}, std::pair{"vw", "verwitwet"},
                            std::pair{"Ww", "verwitwet"}, std::pair{"ge", "geschieden"}, std::pair{"ev", "evangelisch"},
                            std::pair{"VH", "VH"}, std::pair{"", ""}})
    EXPECT_EQ(Kurzlang(code), word);
  // The code is matched as a prefix, so the closing full stop does no harm.
  EXPECT_EQ(Kurzlang("r.k."), std::string("römisch katholisch"_cp850));
}

class FormTable : public FormPrinters {
 protected:
  void SetUp() override {
    FormPrinters::SetUp();
    // In order: an asked text with a value behind it, an asked value whose label must vanish, a
    // plain label and value, a continuation with column -1, a position in printer units, a page
    // change, and a logical value that must suppress its label.
    makeTable("bl_t", "bl_1",
              {
                  {{"seite", "n"},
                   {"na", "t"},
                   {"prompt", "Name:"},
                   {"text", "Herr"},
                   {"tfont", 2},
                   {"bereich", "1"},
                   {"feld", "name"},
                   {"zeile", 10},
                   {"spalte", 5}},
                  {{"na", "f"},
                   {"prompt", "Stand:"},
                   {"text", "nie"},
                   {"bereich", "1"},
                   {"feld", "famstand"},
                   {"zeile", 11},
                   {"spalte", 5}},
                  {{"text", "Nr."}, {"bereich", "1"}, {"feld", "auftrnr"}, {"zeile", 12}, {"spalte", 5}},
                  {{"text", "konf"}, {"bereich", "1"}, {"feld", "konf"}, {"zeile", 12}, {"spalte", -1}},
                  {{"text", std::string("Fußnote"_cp850)}, {"zeile", 120}, {"spalte", 900}},
                  {{"seite", "b"}, {"text", "Seite 2"}, {"zeile", 1}, {"spalte", 1}},
                  {{"text", "nie"}, {"bereich", "1"}, {"feld", ".T."}, {"zeile", 2}, {"spalte", 1}},
              });
  }
};

TEST_F(FormTable, AsksItsQuestionsThenPrintsAtHpPositions) {
  // The first Enter keeps "Herr". The two blanks after "verwitwet" bring it to the 11 characters
  // of "verheiratet", so nothing of the proposed value is left behind.
  console_->press(Enter).type("verwitwet  ").press(Enter);  // a field typed full waits for Enter
  BlattDR_("bl_t");
  EXPECT_TRUE(console_->scriptDone());
  EXPECT_EQ(rt::db::selected(), 3);
  EXPECT_EQ(screenRow(5), " Name:               Herr");
  EXPECT_EQ(screenRow(6), " Stand:              verwitwet");
  // "Nr." from column 5 and the six characters of the number end at column 14, hence 50 + 14 * 30
  // = 470 for "konf". The logical element leaves no bytes at all, not even a cursor position.
  EXPECT_EQ(recorder_->lineBytes(),
            at(600, 200) + inFont("Herr", "(s12H") + inFont("Meier") +  //
                at(650, 200) + inFont("verwitwet") +                    //
                at(700, 200) + inFont("Nr.") + inFont("  4711") +       //
                at(700, 470) + inFont("konf") + inFont(std::string("römisch katholisch"_cp850)) + at(220, 950) +
                inFont(std::string("Fußnote"_cp850)) + inFont("") +  // a blank field is an empty value
                "\f" + at(150, 80) + inFont("Seite 2") + inFont("") + "\f");
  EXPECT_EQ(geometry().rowPitch, 50);  // the table's geometry stays until the settings are read again
}

TEST_F(FormTable, FileOutputPutsOneBlankBetweenLabelAndValue) {
  // Both proposals are accepted, so the second value stays "verheiratet".
  console_->press(Enter, 2);
  BlattDR_("bl_t", "S", "A");
  EXPECT_TRUE(recorder_->jobs().empty());
  std::string file = contents(root_ / "C" / "QIRA" / "blattdr.txt");
  // Here the label, one blank and the number take ten characters, so "konf" starts at column 15,
  // right behind the number. The umlaut is a Windows-1252 byte because the code page argument
  // begins with "A".
  EXPECT_NE(file.find("     Herr Meier\r\n      verheiratet\r\n     Nr.   4711konf r\xF6misch katholisch"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("Fu\xDFnote"), std::string::npos) << file;
  // Two labels read "nie": the one dropped for an asked value and the one beside a logical value.
  EXPECT_EQ(file.find("nie"), std::string::npos) << file;
}

TEST_F(FormTable, AnAbandonedPrinterPrintsNoForm) {
  recorder_->setPortReady(false);
  // The two Enters answer the form's questions, which come before the printer is tried; the "A"
  // then gives up at the printer prompt.
  console_->press(Enter, 2).hesitate().type("A");
  BlattDR_("bl_t");
  EXPECT_TRUE(console_->scriptDone());
  EXPECT_TRUE(recorder_->jobs().empty());
  EXPECT_EQ(rt::db::selected(), 3);
}

TEST_F(FormPrinters, AnEmptyFormIsNoPage) {
  makeTable("bl_0", "bl_1", {});
  makeTable("blatt1", "blatt1", {});
  BlattDR_("bl_0");
  Blatt1DR();
  // Both control strings come from Blatt1DR, which sets the small font at its start and the normal
  // font at its end. BlattDR_ adds nothing, and neither form ejects a page.
  EXPECT_EQ(recorder_->lineBytes(), esc("(s8H") + esc("(s10H"));
}

TEST_F(FormPrinters, TheFixedFormPrintsLabelsSmallAndValuesNormal) {
  makeTable("blatt1", "blatt1",
            {
                {{"text", "Name:"}, {"feld", "name"}, {"zeile", 10}, {"spalte", 5}},
                {{"text", "Ort"}, {"zeile", 11}, {"spalte", 5}},
                {{"text", "Tod:"}, {"feld", "gestorben"}, {"zeile", 12}, {"spalte", 5}},
                {{"text", "nie"}, {"feld", ".F."}, {"zeile", 13}, {"spalte", 5}},
            });
  setValue("cDrucker", "EP");  // the fixed form is always HP
  Blatt1DR();
  // Unlike BlattDR_, the fixed form leaves area 1 selected, although area 3 was selected before.
  EXPECT_EQ(rt::db::selected(), 1);
  // The small font stays on from label to label and is left only around a value, so "Ort" has no
  // switch of its own. The element with .F. sends neither text nor position.
  EXPECT_EQ(recorder_->lineBytes(), esc("(s8H") +                                                        //
                                        at(600, 200) + "Name:" + esc("(s10H") + "Meier" + esc("(s8H") +  //
                                        at(650, 200) + "Ort" +                                           //
                                        at(700, 200) + "Tod:" + esc("(s10H") + "05.01.2024" + esc("(s8H") +
                                        esc("(s10H") + "\f");
}

// A form table is data: a field that would change a setting is refused
// before it changes anything.
TEST_F(FormPrinters, AFieldThatAssignsIsRefused) {
  setValue("cDatver", "C:\\QIRA\\");
  // LEFT with length 0 adds nothing to the name, so the assignment would show only as a side
  // effect.
  makeTable("blatt1", "blatt1", {{{"text", "Name:"}, {"feld", "name+LEFT(cDatver:='T:',0)"}, {"zeile", 10}}});
  EXPECT_THROW(Blatt1DR(), rt::Error);
  // The error alone is not enough: the old value proves that it came before the assignment took
  // place.
  EXPECT_EQ(textValue("cDatver", ""), "C:\\QIRA\\");
}

}  // namespace
}  // namespace print
