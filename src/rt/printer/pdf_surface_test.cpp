#include "rt/printer/pdf_surface.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <vector>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/printer/page_printer.h"
#include "rt/printer/printer_testing.h"

namespace rt::printer {
namespace {

using namespace rt::literals;

class PdfSurfaceTest : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    ensureGuiApplication();
  }

  // What a poppler tool prints for the file.
  static std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    ::pclose(pipe);
    return output;
  }

  struct Word {
    double xMin, yMin, xMax, yMax;
  };

  // The words of a page with their boxes in points from the top left corner.
  static std::map<std::string, Word> words(const std::filesystem::path& pdf, int page) {
    std::string html =
        run("pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf.string() + "' -");
    std::map<std::string, Word> result;
    std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
      result[(*it)[5]] = {std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])};
    return result;
  }

  static double points(double tenthsOfMillimetres) { return tenthsOfMillimetres * 72 / 254; }
};

TEST_F(PdfSurfaceTest, APdfOfTwoPagesHoldsTextsInThreeFontsAndAPictureWhereTheyWerePut) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  ASSERT_TRUE(picture.save(QString::fromStdString((root_ / "KOPF.BMP").string())));
  std::filesystem::path pdf = root_ / "probe.pdf";

  PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
  ASSERT_EQ(printer.paperSize(), (PaperSize{2100, 2970, 0, 0, 2100, 2970}));
  printer.startDocument();
  printer.setFont("12.Courier New");
  TextBox first = printer.drawText({200, 2600}, "Bestattungen");
  printer.setFont("12.Courier New Fett");
  printer.drawText({200 + first.concatenation.x, 2600}, "Quellbrunn");
  printer.setFont("14.COURIER NEW Fett");
  printer.drawText({1000, 2000}, "Rechnung");
  printer.drawPicture(root_ / "KOPF.BMP", {1000, 200, 1800, 800});
  printer.newPage();
  printer.setFont("12.Courier New");
  printer.drawText({500, 1500}, "Müller Straße"_cp850);
  printer.endDocument();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  if (const char* dir = std::getenv("QIRA_TEST_BINARY_DIR"))
    std::filesystem::copy_file(pdf, std::filesystem::path(dir) / "rt_printer_sample.pdf",
                               std::filesystem::copy_options::overwrite_existing);

  // 12-point Courier is ten characters to the inch.
  EXPECT_NEAR(first.concatenation.x, 12 * 25.4, 0.5);

  auto page1 = words(pdf, 1);
  ASSERT_TRUE(page1.count("BestattungenQuellbrunn") || (page1.count("Bestattungen") && page1.count("Quellbrunn")))
      << run("pdftotext -bbox '" + pdf.string() + "' -");
  auto firstWord = page1.count("Bestattungen") ? page1["Bestattungen"] : page1["BestattungenQuellbrunn"];
  EXPECT_NEAR(firstWord.xMin, points(200), 0.5);
  // The baseline lies inside the word's box, near its bottom.
  double baseline = points(2970 - 2600);
  EXPECT_LT(firstWord.yMin, baseline);
  EXPECT_GT(firstWord.yMax, baseline);
  EXPECT_LT(firstWord.yMax - baseline, 0.35 * 12);
  ASSERT_TRUE(page1.count("Rechnung"));
  EXPECT_NEAR(page1["Rechnung"].xMin, points(1000), 0.5);
  EXPECT_NEAR(page1["Rechnung"].xMax - page1["Rechnung"].xMin, 8 * 0.6 * 14, 0.5);
  EXPECT_LT(page1["Rechnung"].yMin, points(2970 - 2000));
  EXPECT_GT(page1["Rechnung"].yMax, points(2970 - 2000));

  // Concatenated texts stand side by side on one line, the first one at its column.
  std::string layout = run("pdftotext -layout -f 1 -l 1 '" + pdf.string() + "' -");
  EXPECT_NE(layout.find("BestattungenQuellbrunn"), std::string::npos) << layout;

  auto page2 = words(pdf, 2);
  ASSERT_TRUE(page2.count("Müller")) << run("pdftotext -bbox -f 2 -l 2 '" + pdf.string() + "' -");
  EXPECT_NEAR(page2["Müller"].xMin, points(500), 0.5);
  EXPECT_TRUE(page2.count("Straße"));

  std::string fonts = run("pdffonts '" + pdf.string() + "'");
  EXPECT_TRUE(std::regex_search(fonts, std::regex(R"(\nLiberationMono\s)"))) << fonts;
  EXPECT_TRUE(std::regex_search(fonts, std::regex(R"(\nLiberationMono-Bold\s)"))) << fonts;

  std::string images = run("pdfimages -list '" + pdf.string() + "'");
  std::regex imageRow(R"(\n\s+1\s+\d+\s+image\s+40\s+30\s)");
  EXPECT_TRUE(std::regex_search(images, imageRow)) << images;
  EXPECT_TRUE(std::regex_search(run("pdfinfo '" + pdf.string() + "'"), std::regex(R"(Pages:\s+2\n)")));
}

TEST_F(PdfSurfaceTest, TextsStandWhereQtsShapingPutsThemWhetherGatheredOnTheirRowOrNot) {
  struct Placed {
    const char* font;
    PagePoint at;
    std::string_view text;
    double pitch;
  };
  // Texts of one row and font are gathered into one run; another row or
  // font, a narrowed text, a character the font lacks or a new page ends it.
  const std::vector<std::vector<Placed>> pages = {
      {{"12.Courier New", {200, 2700}, "Auftr", 0},
       {"12.Courier New", {500, 2700}, "Müller"_cp850, 0},
       {"12.Arial", {900, 2700}, "AVWarte", 0},
       {"12.Courier New", {1300, 2700}, "Straße"_cp850, 0},
       {"12.Courier New Fett", {1600, 2700}, "Summe", 0},
       {"12.Courier New", {200, 2500}, "┌──┐½±"_cp850, 0},
       {"12.Courier New", {800, 2500}, "Schmalgesetzt", 10},
       {"12.Courier New", {1400, 2500}, "Zeile\x01" "Ende", 0},
       {"10.Times New Roman", {200, 2300}, "Toten", 0},
       {"12.Courier New", {200, 2200}, "Grab", 0},
       {"12.Courier New", {600, 2100}, "Stein", 0}},
      {{"12.Courier New", {300, 2000}, "Seite", 0}, {"12.Courier New", {700, 2000}, "zwei", 0}}};

  const std::filesystem::path drawn = root_ / "gesammelt.pdf";
  PagePrinter printer(openPdfFile(drawn, Orientation::Portrait));
  printer.startDocument();
  for (const auto& page : pages) {
    printer.newPage();
    for (const Placed& text : page) {
      printer.setFont(text.font);
      printer.drawText(text.at, text.text, text.pitch);
    }
  }
  printer.endDocument();

  // Each text drawn by itself with Qt's shaping, narrowed by hand.
  const std::filesystem::path shaped = root_ / "einzeln.pdf";
  {
    QPdfWriter writer(QString::fromStdString(shaped.string()));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    const PaperSize paper{2100, 2970, 0, 0, 2100, 2970};
    for (std::size_t page = 0; page < pages.size(); ++page) {
      if (page > 0) writer.newPage();
      for (const Placed& text : pages[page]) {
        const Font font = parseFont(text.font);
        QFont qt(QString::fromStdString(font.face));
        qt.setPointSizeF(font.points);
        qt.setBold(font.bold);
        qt.setHintingPreference(QFont::PreferNoHinting);
        painter.setFont(qt);
        const QString unicode = QString::fromStdString(cp850ToUtf8(text.text));
        const double natural = toPageUnits(QFontMetricsF(qt, &writer).horizontalAdvance(unicode), 1200);
        const double columns = text.pitch * static_cast<double>(text.text.size());
        const DevicePoint at = toDevice(paper, 1200, text.at);
        painter.save();
        painter.translate(at.x, at.y);
        if (text.pitch > 0 && natural > columns) painter.scale(columns / natural, 1);
        painter.drawText(QPointF(0, 0), unicode);
        painter.restore();
      }
    }
  }

  for (int page = 1; page <= 2; ++page) {
    const auto expected = words(shaped, page);
    const auto found = words(drawn, page);
    ASSERT_EQ(found.size(), expected.size())
        << run("pdftotext -bbox '" + drawn.string() + "' -") << run("pdftotext -bbox '" + shaped.string() + "' -");
    // Qt's writer rounds a fixed-pitch font's widths to whole thousandths
    // of its size, so a word's end may lie a few thousandths of a point off.
    for (const auto& [word, box] : expected) {
      ASSERT_TRUE(found.count(word)) << word;
      const Word& at = found.at(word);
      EXPECT_NEAR(at.xMin, box.xMin, 0.01) << word;
      EXPECT_NEAR(at.xMax, box.xMax, 0.01) << word;
      EXPECT_NEAR(at.yMin, box.yMin, 0.01) << word;
      EXPECT_NEAR(at.yMax, box.yMax, 0.01) << word;
    }
  }
  EXPECT_EQ(run("pdffonts '" + drawn.string() + "' | tail -n +3 | cut -c1-60"),
            run("pdffonts '" + shaped.string() + "' | tail -n +3 | cut -c1-60"));
}

TEST_F(PdfSurfaceTest, LandscapeTurnsThePaper) {
  PagePrinter printer(openPdfFile(root_ / "quer.pdf", Orientation::Landscape));
  EXPECT_EQ(printer.paperSize(), (PaperSize{2970, 2100, 0, 0, 2970, 2100}));
}

TEST_F(PdfSurfaceTest, FontsAreMeasuredWithTheirMetricTwins) {
  PagePrinter printer(openPdfFile(root_ / "mass.pdf", Orientation::Portrait));
  FontCell courier = printer.setFont("12.Courier New");
  EXPECT_NEAR(courier.width, 25.4, 0.1);
  EXPECT_GT(courier.height, 42);
  EXPECT_NEAR(printer.measure("12345").right, 127, 0.2);
  printer.setFont("12.Times New Roman");
  EXPECT_LT(printer.measure("iiii").right, printer.measure("MMMM").right);
  EXPECT_THROW(printer.setFont("12."), Error);
  EXPECT_EQ(printer.font().name, "12.Times New Roman");
}

TEST_F(PdfSurfaceTest, AFamilyThisMachineLacksIsPrintedInTheNearestOneItHas) {
  std::filesystem::path pdf = root_ / "ersatz.pdf";
  PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
  printer.setFont("10.Keine Solche Schrift Fett");
  EXPECT_TRUE(QFontDatabase::hasFamily(QString::fromStdString(printer.font().face))) << printer.font().face;
  EXPECT_EQ(printer.font().points, 10);
  EXPECT_TRUE(printer.font().bold);
  printer.startDocument();
  printer.drawText({200, 2000}, "Ersatzschrift");
  printer.endDocument();
  EXPECT_EQ(words(pdf, 1).count("Ersatzschrift"), 1u);
}

TEST_F(PdfSurfaceTest, ADroppedJobLeavesNoFile) {
  std::filesystem::path pdf = root_ / "halb.pdf";
  {
    PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
    printer.startDocument();
    printer.drawText({100, 100}, "halb");
  }
  EXPECT_FALSE(std::filesystem::exists(pdf));

  std::ofstream(root_ / "kaputt.bmp") << "kein Bild";
  PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
  printer.startDocument();
  EXPECT_THROW(printer.drawPicture(root_ / "kaputt.bmp", {0, 0, 100, 100}), Error);
  EXPECT_FALSE(printer.documentOpen());
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace rt::printer
