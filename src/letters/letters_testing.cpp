/*
 * Sets up the installation the letter tests run in and reads back what they printed or stored. The
 * base fixture puts a recording printer in scope, and the dunning fixture adds a fixed date, the
 * euro as leading currency, two cases with their lines, and then the open table set. A test runs a
 * letter routine and reads the result as line printer sheets, as word positions in a PDF or as
 * stored records. Once the PDF printer is in scope, the recording printer receives nothing more,
 * so the two ways of reading don't mix within one print.
 */
#include "letters/letters_testing.h"

#include <cmath>
#include <fstream>

#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/os/command_output_testing.h"
#include "rt/os/whole_file.h"
#include "rt/printer/system_printers.h"
#include "shell/settings.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace letters::testing {

namespace {

using rt::Date;
using namespace rt::literals;

// Section "3" carries its text in BEZEICHF1, the others in BEZEICH, so a reader that takes the
// wrong field for a section finds it blank.
tables::Record orderLine(double caseNumber, const char* rn, const char* line, const char* article,
                         std::string_view text, double dm, double eur) {
  const bool disbursement = std::string_view(rn) == "3";
  return {{"AUFTRNR", caseNumber},
          {"RN", rn},
          {"ZEILE", line},
          {"ZUGR_Z_ST", article},
          {disbursement ? "BEZEICHF1" : "BEZEICH", text},
          {"BETRAG", dm},
          {"BETRAGEU", eur}};
}

}  // namespace

// The printer scope holds the recording printer from here on, so a print a test starts lands in
// printer_ until printToPdf() replaces it.
LetterTest::LetterTest() {
  rt::gui::testing::application();
  rt::gui::setDesktopSize({800, 600});
  printers_.emplace(printer_);
  shell::EUROV();
}

// The scope goes first, which takes the recording printer out of use while the rest of the fixture
// still stands; the desktop size is global and would otherwise carry over into the next test.
LetterTest::~LetterTest() {
  printers_.reset();
  rt::gui::clearDesktopSize();
}

// Emptying a table needs it exclusively, so it must not be open in another work area at the time.
// A failed open ends only this helper: the test is marked as failed but runs on.
void LetterTest::zap(std::string_view table) {
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions exclusive;
  exclusive.exclusive = true;
  ASSERT_TRUE(area.use("C:\\QIRA\\" + std::string(table), exclusive));
  area.zap();
  area.close();
}

// Starts with one sheet of one empty row and adds to the last row of the last sheet. The bytes
// "a\r\nb\f" give one sheet with the rows "a" and "b"; rows count from 0, like the print rows.
std::vector<std::vector<std::string>> LetterTest::sheets() const {
  std::vector<std::vector<std::string>> sheets(1, std::vector<std::string>(1));
  for (char c : printer_->lineBytes()) {
    if (c == '\f') {
      sheets.push_back({""});
    } else if (c == '\n') {
      sheets.back().emplace_back();
    } else if (c != '\r') {
      sheets.back().back() += c;
    }
  }
  // A form feed at the very end has opened a sheet nothing was written on. Dropping it also makes
  // an empty print count as no sheets, so tests can compare sizes before and after.
  if (sheets.back() == std::vector<std::string>{""}) sheets.pop_back();
  return sheets;
}

// The settings and rows are written before openCase() opens the table set, so that case 4711 is
// there to be made current.
DunningTest::DunningTest() {
  clock_->set(Date::fromYmd(2004, 5, 20), 10 * 3600);
  leadingCurrency("E");
  // RECHBTR1EU is the euro sum of the sections " ", "0", "1" and "B" below: 1000.10 + 50.20 +
  // 25.50 + 4.50 = 1080.30. Changing one of those lines means changing this field too.
  append("best", {{{"AUFTRNR", 4711},
                   {"ANREDE", "Herr"},
                   {"VORNAME", "Karl"},
                   {"NAME", "Brenner"},
                   {"ANSP_ANR", "Frau"},
                   {"ANSP_VNAME", "Erika"},
                   {"ANSP_NAME", "Brenner"},
                   {"ANSP_STR", "Lindenweg 3"},
                   {"ANSP_ORT", "37413 Ahlbach"},
                   {"ABR_DATUM", Date::fromYmd(2004, 4, 2)},
                   {"RECHBTR1EU", 1080.3},
                   {"RECHBTR2EU", 250},
                   {"RECHBETR1", 2112.89},
                   {"RECHBETR2", 293.37}},
                  {{"AUFTRNR", 4712}, {"NAME", "Albers"}}});
  // The last line belongs to case 4712, so a sum that runs past the end of case 4711 comes out 100
  // euros too high.
  append("auftr",
         {orderLine(4711, " ", " 1", "100   ", "Sarg Eiche, massiv"_cp850, 1956.03, 1000.10),
          orderLine(4711, "0", " 1", "120", "Überführung"_cp850, 98.18, 50.20),
          orderLine(4711, "1", " 1", "130", "Altdaten", 49.87, 25.50),
          orderLine(4711, "2", " 1", "200", "Trauerfeier in der Kapelle am Friedhof Quellbrunn-Nord", 586.75, 300),
          orderLine(4711, "3", " 1", "300", "Friedhofsgebühren"_cp850, 293.37, 150),
          orderLine(4711, "4", " 1", "400", "Zählt nirgends"_cp850, 1953.83, 999),
          orderLine(4711, "A", " 1", "2850", "Grabstelle", 391.17, 200),
          orderLine(4711, "B", " 1", "140", "Kerzen", 8.80, 4.50),
          orderLine(4712, " ", " 1", "100", "Urne", 195.58, 100)});
  // The payments of case 4711 come to 600 + 500 = 1100 euros; the 70 of case 4712 must stay out.
  // The second policy has a paid amount but no BEZ_AM date.
  append("vv", {{{"AUFTRNR", 4711},
                 {"BB", "1"},
                 {"NAME1", "Sterbekasse Nord"},
                 {"ERF_DATUM", Date::fromYmd(2004, 3, 1)},
                 {"POL_BETRAG", 1955.83},
                 {"POL_BETREU", 1000},
                 {"BEZ_AM", Date::fromYmd(2004, 4, 10)},
                 {"BEZ_BETRAG", 1173.50},
                 {"BEZ_BETREU", 600}},
                {{"AUFTRNR", 4711},
                 {"BB", "2"},
                 {"NAME1", "Lebensversicherung Süd auf Gegenseitigkeit"_cp850},
                 {"ERF_DATUM", Date::fromYmd(2004, 3, 2)},
                 {"POL_BETRAG", 3911.66},
                 {"POL_BETREU", 2000},
                 {"BEZ_BETRAG", 977.92},
                 {"BEZ_BETREU", 500}},
                {{"AUFTRNR", 4712}, {"BB", "1"}, {"NAME1", "Andere"}, {"BEZ_BETREU", 70}}});
  openCase();
}

// schdat is set before DATEI() because it selects the tables to open. Case 4711 comes first both
// by number and by order of entry, so going to the top makes it current.
void DunningTest::openCase() {
  rt::memvars().set("schdat", "1110000");
  tables::DATEI();
  rt::db::select(tables::kCaseArea);
  rt::db::current().goTop();
}

// With the table held exclusively the field can be written without a record lock. It is closed
// before EUROV() runs, as the field names set earlier by the constructor follow the old currency
// until then.
void DunningTest::leadingCurrency(std::string_view xdmeu) {
  rt::db::WorkArea& settings = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions exclusive;
  exclusive.exclusive = true;
  EXPECT_TRUE(settings.use("C:\\QIRA\\MWSTDAT", exclusive));
  settings.goTop();
  settings.put("DMEU", xdmeu);
  settings.close();
  shell::EUROV();
}

// The command table is opened shared here, so the record is locked before it is written.
void LetterTest::printToPdf() {
  printers_.reset();
  printers_.emplace(std::make_shared<rt::printer::SystemPrinters>());
  std::ofstream(root_.path() / "printer.conf") << "PDF=" << pdfFolder().string() << "\n";
  rt::db::WorkArea& commands = rt::db::area(rt::db::freeArea());
  ASSERT_TRUE(commands.use("C:\\QIRA\\drubef"));
  commands.goTop();
  ASSERT_TRUE(commands.lock());
  // Four figures of three digits in 0.1 mm: top 100, left 150, row height 50, column width 25.
  // pdfWords() turns positions back into rows and columns with the same figures, so the two must
  // change together.
  commands.put("HPRES5", "100150050025");
  commands.close();
}

// Turns a word's box into print coordinates, rounded to the nearest. A bottom edge 50 mm down is
// 500 tenths: (500 - 100) / 50 = row 8; a left edge at 35 mm gives (350 - 150) / 25 = column 8.
std::map<std::string, LetterTest::Place> LetterTest::pdfWords(const std::filesystem::path& pdf) {
  const std::string boxes = rt::os::testing::commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
  constexpr double kPoint = 72 / 254.0;  // points per 0.1 mm
  std::map<std::string, Place> words;
  for (std::size_t at = 0; (at = boxes.find("<word xMin=\"", at)) != std::string::npos; ++at) {
    // The 12 skips the opening text searched for, up to the first digit of xMin.
    const double left = std::stod(boxes.substr(at + 12));
    // A row is the line the text stands on; descenders reach below it.
    const double bottom = std::stod(boxes.substr(boxes.find("yMax=\"", at) + 6));
    const std::size_t text = boxes.find('>', at) + 1;
    // emplace() leaves an existing entry alone, so a word that occurs again keeps its first place.
    words.emplace(boxes.substr(text, boxes.find('<', text) - text),
                  Place{std::lround((bottom - 100 * kPoint) / (50 * kPoint)),
                        std::lround((left - 150 * kPoint) / (25 * kPoint))});
  }
  return words;
}

// Unlike pdfWords() this keeps repeated words, in the order pdftotext gives them, which lets a
// test count them.
std::vector<LetterTest::Box> LetterTest::pdfBoxes(const std::filesystem::path& pdf) {
  const std::string boxes = rt::os::testing::commandOutput("pdftotext -l 1 -bbox '" + pdf.string() + "' -");
  constexpr double kMillimetre = 25.4 / 72;  // per point
  // Looks from the start of the word's tag onwards, so the first match is the attribute of that
  // same word.
  const auto number = [&boxes](std::size_t at, std::string_view name) {
    return std::stod(boxes.substr(boxes.find(name, at) + name.size())) * kMillimetre;
  };
  std::vector<Box> words;
  for (std::size_t at = 0; (at = boxes.find("<word xMin=\"", at)) != std::string::npos; ++at) {
    const std::size_t text = boxes.find('>', at) + 1;
    words.push_back({boxes.substr(text, boxes.find('<', text) - text), number(at, "xMin=\""), number(at, "yMin=\""),
                     number(at, "yMax=\"")});
  }
  return words;
}

// Needs the case table open with the wanted case current, as openCase() leaves it. The change is
// committed before the lock goes, so that no other station can lock the record and read the old
// fields.
void DunningTest::writeCase(const tables::Record& fields) {
  rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  ASSERT_TRUE(cases.lock());
  for (const auto& [name, value] : fields) cases.put(name, value);
  cases.commit();
  cases.unlock(cases.recNo());
}

// The text passes through CP850 on its way to Windows-1252, so a template can hold only characters
// that both code pages have; typographic quotes, for one, are not in CP850.
void DunningTest::writeTemplate(std::string_view file, std::string_view utf8) {
  ASSERT_TRUE(rt::os::writeWholeFile("C:\\QIRA\\" + std::string(file), rt::cp850ToWindows(rt::utf8ToCp850(utf8))));
}

// Opens the table a second time under an alias of its own, since the dunning dialog leaves the
// stored letters open in work area 19.
std::vector<std::vector<std::string>> DunningTest::storedLetters() {
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions options;
  options.alias = "GESPEICHERT";
  EXPECT_TRUE(area.use("C:\\QIRA\\MAHNUNG", options));
  std::vector<std::vector<std::string>> letters;
  for (area.goTop(); !area.eof(); area.skip()) {
    std::vector<std::string> record = {std::to_string(static_cast<int>(area.get(1).num()))};
    // Field 1 is the case number, written as a whole number; fields 2 to 12 follow as text, so a
    // record has twelve entries.
    for (int field = 2; field <= 12; ++field) record.push_back(area.get(field).text());
    letters.push_back(std::move(record));
  }
  area.close();
  return letters;
}

}  // namespace letters::testing
