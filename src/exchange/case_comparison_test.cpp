/*
 * Runs FallAbgleich on real tables in a temporary folder that stands in for the station's drive
 * and the stick, then reads the result tables back as text lines. A test fills the branch first,
 * then the head office, and puts the form on a case before it starts the run. Besides the
 * findings, the tests check that area 1 returns to its record, what the progress window paints and
 * what is told when the stick is not usable.
 */
#include "exchange/case_comparison.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "exchange/exchange_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/gui/label.h"
#include "rt/os/listing.h"
#include "tables/catalogue.h"

namespace exchange {
namespace {

using Strings = std::vector<std::string>;
using namespace rt::literals;

// The branch's cases in C:\QIRA\ shown by the case form, and a stick at G:
// with the head office's cases in \VEK\Abgleich\Z\best.
class CaseComparison : public testing::ExchangeTest {
 protected:
  static constexpr std::string_view kFolder = "G:\\VEK\\Abgleich\\";

  // The drive list is read again after it is written, so that G: leads to the folders made here.
  // cDatver is where the run looks for the branch's tables.
  CaseComparison() {
    const std::filesystem::path stick = root_.path() / "media" / "G";
    std::filesystem::create_directories(stick / "VEK" / "Abgleich" / "abgl");
    std::filesystem::create_directories(stick / "VEK" / "Abgleich" / "Z");
    root_.write("drives.conf", "G removable=" + stick.string() + "\n");
    root_.reload();
    rt::memvars().set("cDatver", std::string("C:\\QIRA\\"));
  }
  void branch(const std::vector<std::pair<int, std::string>>& cases) {
    for (const auto& [number, name] : cases) put("C:\\QIRA\\", "best", {{{"AUFTRNR", number}, {"NAME", name}}});
  }
  // Call branch() first: the layout is taken from the branch's table, because the run refuses a
  // head-office table that differs from it.
  void head(const std::vector<std::pair<int, std::string>>& cases) {
    const std::string table = std::string(kFolder) + "Z\\best";
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    ASSERT_TRUE(area.use("C:\\QIRA\\best"));
    const rt::db::Structure fields = area.structure();
    area.close();
    rt::db::createTable(table, fields);
    ASSERT_TRUE(area.use(table));
    for (const auto& [number, name] : cases) {
      ASSERT_TRUE(area.appendBlank());
      area.put("AUFTRNR", number);
      area.put("NAME", name);
    }
    area.commit();
    area.close();
  }
  // The form on its case: area 1 in number order, positioned.
  rt::db::RecNo showCase(int number) {
    openCases();
    EXPECT_TRUE(rt::db::area(1).seek(rt::Value(rt::padLeft(std::to_string(number), 6))));
    return rt::db::area(1).recNo();
  }
  // Gives one line per record with the fields joined by a bar, numbers without decimals and text
  // trimmed. With two text fields a blank record reads as a lone bar, and a finding as a bar
  // followed by its text.
  static Strings read(std::string_view table, const Strings& fields) {
    Strings lines;
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use(std::string(kFolder) + "abgl\\" + std::string(table)));
    for (area.goTop(); !area.eof(); area.skip()) {
      std::string line;
      for (const std::string& field : fields) {
        const rt::Value value = area.get(field);
        // Compares addresses, not contents, so only the first field in the list goes without a
        // bar.
        line += (&field == &fields.front() ? "" : "|") +
                (value.isNumber() ? std::to_string(static_cast<long>(value.num())) : rt::trim(value.text()));
      }
      lines.push_back(line);
    }
    area.close();
    return lines;
  }
};

// Case 120000 lies below the start and leaves no row. Case 130008 leaves none either, since the
// branch ends after 130007. At 130005 the branch's next name, Dora, fits the head office's current
// one, so the branch moves on to 130007 while the head office moves only to 130006.
TEST_F(CaseComparison, FindingsOfEachKindAndTheWalkEndsWhereATableEnds) {
  branch({{120000, "Vorher"},
          {129999, "Alt"},
          {130001, "Adam"},
          {130002, "Berta"},
          {130005, "Carl"},
          {130006, "Dora"},
          {130007, "Emil"}});
  head({{130001, "Adam"}, {130003, "Berta"}, {130005, "Dora"}, {130006, "Xaver"}, {130007, "Emil"}, {130008, "Fritz"}});
  const rt::db::RecNo shown = showCase(130005);
  const int selected = rt::db::selected();
  FallAbgleich();
  // The run selects and moves work areas of its own, but the form must find its selection and its
  // case as they were.
  EXPECT_EQ(rt::db::selected(), selected);
  EXPECT_EQ(rt::db::area(1).recNo(), shown);
  EXPECT_EQ(read("abgleich", {"AUFTRNR1", "NAME1", "AUFTRNR2", "NAME2", "BEMERK"}),
            (Strings{"129999|Alt|130001|-angehalten-|Filial-Sterbefall", "130001|Adam|130001|Adam|",
                     "130002|Berta|130003|-angehalten-|Filial-Sterbefall",
                     "130005|-angehalten-|130003|Berta|Zentral-Sterbefall", "130005|Carl|130005|Dora|Namen verschieden",
                     "130007|-angehalten-|130006|Xaver|Zentral-Sterbefall", "130007|Emil|130007|Emil|"}));
  // Only numbers and names are filled in, so equal names give equal search keys and Berta is found
  // under another number. The finding on equal numbers appears here cut to the 28 characters that
  // NAME keeps.
  EXPECT_EQ(read("bestabgl", {"BERATER", "NAME"}),
            (Strings{"<F|Alt", "|= doppelt in Filiale", "<F|Berta", "<Z|Berta", "|= Name in Zentrale", "Z>|Berta",
                     "F>|Berta", "|= Name in Filiale", "<F>|Carl", "<Z>|Dora", "|= gleiche Nummer/verschieden",
                     "<F>|Dora", std::string("|= nächster Filialen-Satz"_cp850), "|nicht in Zentrale!", "|", "Z>|Xaver",
                     "|nur in Zentrale!"}));
}

// At 130001 the head office's next name, Anna, fits the branch's current one, so the branch goes
// back and continues with 130002 while the head office is already at 130010. At 130010 neither
// next name fits; both sides pass 130011 too and meet again at 130012.
TEST_F(CaseComparison, TheHeadOfficesSuccessorAndNeitherSuccessor) {
  branch({{130001, "Anna"}, {130002, "Cora"}, {130003, "Bernd"}, {130010, "Karl"}, {130011, "Lena"}, {130012, "Max"}});
  head({{130001, "Bernd"}, {130002, "Anna"}, {130010, "Kurt"}, {130011, "Lisa"}, {130012, "Max"}});
  showCase(130001);
  FallAbgleich();
  EXPECT_EQ(read("bestabgl", {"BERATER", "NAME"}),
            (Strings{"<F>|Anna", "<Z>|Bernd", "|= gleiche Nummer/verschieden", "<Z>|Anna", "<F>|Bernd",
                     "|=echter Zentralsatz?", "|", "<F|Cora", "|nur in Filiale!", "<F|Bernd", "<Z|Bernd",
                     "|= Name in Zentrale", "<F>|Karl", "<Z>|Kurt", "|= gleiche Nummer/verschieden",
                     "|kein doppelter Fall", "|"}));
  EXPECT_EQ(read("abgleich", {"AUFTRNR1", "AUFTRNR2", "BEMERK"}),
            (Strings{"130001|130001|Namen verschieden", "130002|130010|Filial-Sterbefall",
                     "130003|130010|Filial-Sterbefall", "130010|130010|Namen verschieden", "130012|130012|"}));
}

// A clock a second further at each reading, so that every step of a run
// shows its progress.
class TickingClock : public rt::FakeClock {
 public:
  TickingClock() : FakeClock(rt::Date::fromYmd(2024, 3, 15)) {}
  double seconds() const override { return ticks_ += 1; }

 private:
  // Mutable because seconds() is const yet has to move the clock on at each reading.
  mutable double ticks_ = 8 * 3600;
};

// Each line the working window paints, once as long as it stands.
class PaintedLines : public QObject {
 public:
  // Installed on the application, it sees the events of every widget, so it picks the label by its
  // own name and its parent's. Returning false lets the painting go ahead.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->objectName() == "working" &&
        watched->parent()->objectName() == "workingWindow") {
      const std::string& line = static_cast<rt::gui::Label*>(watched)->caption();
      // A window may be painted again without a new text, so a line equal to the last one is not
      // added.
      if (lines.empty() || lines.back() != line) lines.push_back(line);
    }
    return false;
  }
  Strings lines;
};

// The form hides the console: a window over it counts the three index builds
// and the walk (6 + 6 + 7 records, then 7 + 6) from the start and is gone
// at the end.
TEST_F(CaseComparison, AWindowShowsHowFarTheRunIsUntilItEnds) {
  branch({{120000, "Vorher"},
          {129999, "Alt"},
          {130001, "Adam"},
          {130002, "Berta"},
          {130005, "Carl"},
          {130006, "Dora"},
          {130007, "Emil"}});
  head({{130001, "Adam"}, {130003, "Berta"}, {130005, "Dora"}, {130006, "Xaver"}, {130007, "Emil"}, {130008, "Fritz"}});
  showCase(130005);
  rt::setClock(std::make_shared<TickingClock>());
  PaintedLines painted;
  QApplication::instance()->installEventFilter(&painted);
  FallAbgleich();
  // The filter and the clock are taken back before the first assertion, since a failed ASSERT
  // leaves the test at once and the filter object is local to it.
  QApplication::instance()->removeEventFilter(&painted);
  rt::setClock(clock_);
  // Also guards the iterator arithmetic below, which reaches nine lines back from the end.
  ASSERT_GE(painted.lines.size(), 12u);
  EXPECT_EQ(painted.lines.front(), "Bitte warten ...  0 von 32");
  long before = -1;
  // Leaves out the last line, which is empty. In the others the text before the count takes 17
  // characters and the count two, with a blank in front of a single digit, so the rest starts at
  // 19.
  for (const std::string& line : Strings(painted.lines.begin(), painted.lines.end() - 1)) {
    ASSERT_EQ(line.substr(0, 17), "Bitte warten ... ") << line;
    ASSERT_EQ(line.substr(19), " von 32") << line;
    const long done = std::stol(line.substr(17, 2));
    EXPECT_GT(done, before) << line;
    before = done;
  }
  // The ends of the first two index builds, each over the head office's 6 records.
  for (const char* reached : {"Bitte warten ...  6 von 32", "Bitte warten ... 12 von 32"})
    EXPECT_NE(std::find(painted.lines.begin(), painted.lines.end(), reached), painted.lines.end()) << reached;
  // Before each step of the walk the records both sides have passed; the
  // look ahead at 130005 moves the branch two on and the head office one.
  EXPECT_EQ(Strings(painted.lines.end() - 9, painted.lines.end()),
            (Strings{"Bitte warten ... 19 von 32", "Bitte warten ... 20 von 32", "Bitte warten ... 22 von 32",
                     "Bitte warten ... 23 von 32", "Bitte warten ... 24 von 32", "Bitte warten ... 27 von 32",
                     "Bitte warten ... 28 von 32", "Bitte warten ... 32 von 32", ""}));
  // The window must be destroyed by the end of the run, not just hidden, because hidden top-level
  // widgets are listed here as well.
  for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_NE(window->objectName(), "workingWindow");
}

TEST_F(CaseComparison, WhatIsMissingIsToldAndNothingIsWritten) {
  const std::string removable = "G removable=" + (root_.path() / "media" / "G").string() + "\n";
  struct Case {
    const char* name;
    std::string drives;
    bool headTable;
    const char* told;
  };
  // The order matters: the last case creates Z\best, which the case before it needs to be missing.
  const Case cases[] = {
      {"no stick", "", false, "Keine StickDatei gefunden"},
      {"no Z\\best", removable, false, "Auf dem Stick fehlt die Tabelle G:\\VEK\\Abgleich\\Z\\best.dbf."},
      {"another layout", removable, true,
       "G:\\VEK\\Abgleich\\Z\\best hat nicht den Aufbau der Sterbefälle dieses PCs.\nEs wurde nichts abgeglichen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root_.write("drives.conf", c.drives);
    root_.reload();
    // The layout of the result table serves as one that differs from the branch's case table.
    if (c.headTable) rt::db::createTable(std::string(kFolder) + "Z\\best", tables::table("abgl0").fields);
    openCases();
    shown_.clear();
    answerBoxes(1);
    FallAbgleich();
    ASSERT_EQ(shown_.size(), 1u);
    // Only the beginning is compared, so an expected text may leave out the closing sentence about
    // nothing having been compared.
    EXPECT_EQ(shown_[0].substr(0, std::string(c.told).size()), c.told);
    // The run makes abgleich.dbf near its start, so its absence shows that the run stopped at the
    // checks.
    EXPECT_FALSE(rt::os::fileExists(std::string(kFolder) + "abgl\\abgleich.dbf"));
  }
}

}  // namespace
}  // namespace exchange
