/*
 * Prints small documents with PagePrinter onto the surface that openPdfFile makes, then reads the
 * file back with the poppler tools, or from its own bytes, and compares what stands there with
 * what was asked for. Positions go in as tenths of a millimetre from the lower left corner and
 * come back as points from the upper left, so a check turns y around with 2970 - y on upright A4
 * and converts with points(). A document has to be ended before it is read, because the file is
 * put in its place only then. The failure tests look at the folder afterwards, where a leftover
 * under whatever name would show.
 */
#include "rt/printer/pdf_surface.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <vector>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/os/file_size_limit_testing.h"
#include "rt/printer/page_printer.h"
#include "rt/printer/printer_testing.h"

namespace rt::printer {
namespace {

using namespace rt::literals;

// The fixture for these tests: it brings up Qt for the fonts and turns the output of the poppler
// tools into words with boxes. The files go under root_, which comes from the base class.
class PdfSurfaceTest : public PrinterTest {
 protected:
  // The base class goes first, then the application object, which Qt's font classes need before a
  // surface can be opened.
  void SetUp() override {
    PrinterTest::SetUp();
    ensureGuiApplication();
  }

  // What a poppler tool prints for the file.
  static std::string run(const std::string& command) {
    // Only standard output is collected, and the exit status is dropped. A tool that is missing or
    // fails therefore shows as empty or short output, which the caller's expectations have to
    // catch.
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    ::pclose(pipe);
    return output;
  }

  // The edges of a word as pdftotext gives them: y grows downwards, so yMin is the top edge and
  // yMax the bottom one.
  struct Word {
    double xMin, yMin, xMax, yMax;
  };

  // The words of a page in reading order with their boxes in points from the top left corner.
  static std::vector<std::pair<std::string, Word>> wordList(const std::filesystem::path& pdf, int page) {
    // The same number as first and last page limits the output to that page, counted from 1. The
    // quotes keep a path with spaces in one piece.
    std::string html =
        run("pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf.string() + "' -");
    std::vector<std::pair<std::string, Word>> result;
    // Groups 1 to 4 are the edges and group 5 is the text. The text stays escaped as in the HTML,
    // so a printed "<" is found as "&lt;".
    std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
      result.emplace_back((*it)[5],
                          Word{std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    return result;
  }

  // The words of a page by their text, for tests that don't care about order. A word that stands
  // on the page twice keeps only its last box, so texts looked up here have to differ; wordList()
  // keeps repeats.
  static std::map<std::string, Word> words(const std::filesystem::path& pdf, int page) {
    std::map<std::string, Word> result;
    for (auto& [text, box] : wordList(pdf, page)) result[text] = box;
    return result;
  }

  // An inch is 254 tenths of a millimetre or 72 points, so 200 becomes about 56.69.
  static double points(double tenthsOfMillimetres) { return tenthsOfMillimetres * 72 / 254; }
};

// One document takes the whole path: texts joined end to end, a bold face, a family name in
// capitals, a picture, a second page and umlauts from CP850. Afterwards its words, fonts, pictures
// and page count are each read with a separate tool.
TEST_F(PdfSurfaceTest, APdfOfTwoPagesHoldsTextsInThreeFontsAndAPictureWhereTheyWerePut) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  ASSERT_TRUE(picture.save(QString::fromStdString((root_ / "KOPF.BMP").string())));
  std::filesystem::path pdf = root_ / "probe.pdf";

  PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
  // The printable area is the whole paper, its offsets being 0. The checks below rely on this, as
  // they add no margin to a position.
  ASSERT_EQ(printer.paperSize(), (PaperSize{2100, 2970, 0, 0, 2100, 2970}));
  printer.startDocument();
  printer.setFont("12.Courier New");
  TextBox first = printer.drawText({200, 2600}, "Bestattungen");
  printer.setFont("12.Courier New Fett");
  // concatenation.x is how far the next text has to move to join the first without a gap, so the
  // bold word starts where "Bestattungen" ends.
  printer.drawText({200 + first.concatenation.x, 2600}, "Quellbrunn");
  printer.setFont("14.COURIER NEW Fett");
  printer.drawText({1000, 2000}, "Rechnung");
  // The corners are the lower left and the upper right one: 800 by 600 tenths, the same 4 to 3 as
  // the picture's 40 by 30 pixels.
  printer.drawPicture(root_ / "KOPF.BMP", {1000, 200, 1800, 800});
  printer.newPage();
  printer.setFont("12.Courier New");
  printer.drawText({500, 1500}, "Müller Straße"_cp850);
  static_cast<void>(printer.endDocument());
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // With the variable set, a copy of the file stays in that directory to be looked at, replacing
  // the one from an earlier run.
  if (const char* dir = std::getenv("QIRA_TEST_BINARY_DIR"))
    std::filesystem::copy_file(pdf, std::filesystem::path(dir) / "rt_printer_sample.pdf",
                               std::filesystem::copy_options::overwrite_existing);

  // 12-point Courier is ten characters to the inch.
  EXPECT_NEAR(first.concatenation.x, 12 * 25.4, 0.5);

  auto page1 = words(pdf, 1);
  // The two words touch, so pdftotext may give them as one or as two; either is right. The map is
  // asked with count() first because operator[] would add an empty box for a missing word.
  ASSERT_TRUE(page1.count("BestattungenQuellbrunn") || (page1.count("Bestattungen") && page1.count("Quellbrunn")))
      << run("pdftotext -bbox '" + pdf.string() + "' -");
  auto firstWord = page1.count("Bestattungen") ? page1["Bestattungen"] : page1["BestattungenQuellbrunn"];
  EXPECT_NEAR(firstWord.xMin, points(200), 0.5);
  // The baseline lies inside the word's box, near its bottom.
  double baseline = points(2970 - 2600);
  EXPECT_LT(firstWord.yMin, baseline);
  EXPECT_GT(firstWord.yMax, baseline);
  // The part below the baseline is at most 0.35 of the 12 point size, which is 4.2 points. A text
  // set by its lower or upper edge instead of its baseline would fall outside these three checks.
  EXPECT_LT(firstWord.yMax - baseline, 0.35 * 12);
  ASSERT_TRUE(page1.count("Rechnung"));
  EXPECT_NEAR(page1["Rechnung"].xMin, points(1000), 0.5);
  // A Courier character is 0.6 of the size wide, so eight of them at 14 points take 67.2 points.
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
  // The space after the name keeps the bold face, whose name goes on with "-Bold", from passing
  // for the regular one. Both carry the six capitals and plus sign of a font cut to its used
  // glyphs.
  EXPECT_TRUE(std::regex_search(fonts, std::regex(R"(\n[A-Z]{6}\+LiberationMono\s)"))) << fonts;
  EXPECT_TRUE(std::regex_search(fonts, std::regex(R"(\n[A-Z]{6}\+LiberationMono-Bold\s)"))) << fonts;

  std::string images = run("pdfimages -list '" + pdf.string() + "'");
  // The row has to name page 1 and the picture's own 40 by 30 pixels, so the picture must go in
  // without being resampled to its size on paper.
  std::regex imageRow(R"(\n\s+1\s+\d+\s+image\s+40\s+30\s)");
  EXPECT_TRUE(std::regex_search(images, imageRow)) << images;
  EXPECT_TRUE(std::regex_search(run("pdfinfo '" + pdf.string() + "'"), std::regex(R"(Pages:\s+2\n)")));
}

// The same texts are printed twice, once through the surface and once with Qt's own PDF writer,
// and the two files are compared by word boxes, by fonts and by rendered pixels.
TEST_F(PdfSurfaceTest, TextsStandWhereQtsShapingPutsThemWhetherGatheredOnTheirRowOrNot) {
  // One text of a page. Both ways of drawing read the same table, so a case added to it is
  // compared by itself; its words must be new to the page, as words() keeps one box for each.
  struct Placed {
    const char* font;
    PagePoint at;
    // CP850 bytes, one a character. In the text with byte 0x01 the literal is split because a hex
    // escape takes in every hex digit after it, and "\x01E" would be a single character.
    std::string_view text;
    // The width of a column in tenths of a millimetre, 0 for the font's natural width.
    // "Schmalgesetzt" at 10 gets 13 * 10 = 130 tenths, where 12 point Courier would take 330.
    double pitch;
  };
  // Texts of one row and font are gathered into one run; another row or
  // font, a narrowed or widened text, a character the font lacks or a new
  // page ends it.
  const std::vector<std::vector<Placed>> pages = {
      {{"12.Courier New", {200, 2700}, "Auftr", 0},
       {"12.Courier New", {500, 2700}, "Müller"_cp850, 0},
       {"12.Arial", {900, 2700}, "AVWarte", 0},
       {"12.Courier New", {1300, 2700}, "Straße"_cp850, 0},
       {"12.Courier New Fett", {1600, 2700}, "Summe", 0},
       {"12.Courier New", {200, 2500}, "┌──┐½±"_cp850, 0},
       {"12.Courier New", {800, 2500}, "Schmalgesetzt", 10},
       {"12.Courier New", {800, 2400}, "Breitgesetzt", 40},
       {"12.Courier New",
        {1400, 2500},
        "Zeile\x01"
        "Ende",
        0},
       {"10.Times New Roman", {200, 2300}, "Toten", 0},
       {"12.Courier New", {200, 2200}, "Grab", 0},
       {"12.Courier New", {600, 2100}, "Stein", 0}},
      {{"12.Courier New", {300, 2000}, "Seite", 0}, {"12.Courier New", {700, 2000}, "zwei", 0}}};

  const std::filesystem::path drawn = root_ / "gesammelt.pdf";
  PagePrinter printer(openPdfFile(drawn, Orientation::Portrait));
  printer.startDocument();
  for (const auto& page : pages) {
    // This also runs before the first page's texts and must not leave an empty page there, since
    // the pages of both files are compared by number.
    printer.newPage();
    for (const Placed& text : page) {
      printer.setFont(text.font);
      printer.drawText(text.at, text.text, text.pitch);
    }
  }
  static_cast<void>(printer.endDocument());

  // Each text drawn by itself with Qt's shaping, narrowed by hand.
  const std::filesystem::path shaped = root_ / "einzeln.pdf";
  {
    QPdfWriter writer(QString::fromStdString(shaped.string()));
    // Without margins the writer's origin is the corner of the paper, so the positions from
    // toDevice() can be used as they are.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    const PaperSize paper{2100, 2970, 0, 0, 2100, 2970};
    for (std::size_t page = 0; page < pages.size(); ++page) {
      // The writer already stands on its first page, so only the later ones are asked for.
      if (page > 0) writer.newPage();
      for (const Placed& text : pages[page]) {
        const Font font = parseFont(text.font);
        QFont qt(QString::fromStdString(font.face));
        // A size between whole pixels in the next larger, narrowed back.
        const double asked = font.points * 1200 / 72;
        // 12 points are exactly 200 pixels and stay so, while 10 points are 166.67 and become 167.
        // The small subtraction keeps a whole size that was computed a hair too large from going
        // up by one pixel.
        const double pixels = std::ceil(asked - 1e-6);
        qt.setPixelSize(static_cast<int>(pixels));
        qt.setBold(font.bold);
        qt.setHintingPreference(QFont::PreferNoHinting);
        painter.setFont(qt);
        const QString unicode = QString::fromStdString(cp850ToUtf8(text.text));
        // The width at the whole pixel size, which is larger than the size asked for. Hence it is
        // multiplied by asked / pixels below before it is compared with the columns, while the
        // scale into the columns divides by it unchanged.
        const double natural = toPageUnits(QFontMetricsF(qt, &writer).horizontalAdvance(unicode), 1200);
        // Counted from the CP850 bytes, where a byte is a column. The length of the UTF-8 form
        // would count "ü" twice.
        const double columns = text.pitch * static_cast<double>(text.text.size());
        const DevicePoint at = toDevice(paper, 1200, text.at);
        painter.save();
        // The origin moves to the text's start before the scaling, so that scaling changes the
        // text's width and leaves its position alone.
        painter.translate(at.x, at.y);
        // A fixed-pitch text fills its columns, a proportional one is only narrowed.
        if (text.pitch > 0 && (natural * asked / pixels > columns || QFontInfo(qt).fixedPitch()))
          painter.scale(columns / natural, 1);
        else
          painter.scale(asked / pixels, 1);
        painter.drawText(QPointF(0, 0), unicode);
        painter.restore();
      }
    }
  }

  for (int page = 1; page <= 2; ++page) {
    const auto expected = words(shaped, page);
    const auto found = words(drawn, page);
    // The counts come first: the loop below goes through the expected words only and would not
    // notice an extra one.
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
  // The same fonts of the same types, Qt's writer naming its cut fonts without their tag.
  auto fonts = [&](const std::filesystem::path& pdf) {
    // Drops the two heading lines, cuts off the tag and keeps the first five fields. The object
    // numbers at the end of a row are left out, as the two files may number their objects
    // differently.
    return run("pdffonts '" + pdf.string() +
               "' | tail -n +3 | sed -E 's/^[A-Z]{6}[+]//' | awk '{print $1, $2, $3, $4, $5}'");
  };
  EXPECT_EQ(fonts(drawn), fonts(shaped));

  // And they look the same: every glyph of the cut fonts has its outline,
  // the parts of composed ones too.
  for (int page = 1; page <= 2; ++page) {
    // Both files are rendered to the same name. That works because the image is read into memory
    // before the lambda returns, so the second rendering can replace the file of the first.
    auto render = [&](const std::filesystem::path& pdf) {
      const std::string stem = (root_ / ("bild" + std::to_string(page))).string();
      run("pdftoppm -r 100 -gray -f " + std::to_string(page) + " -l " + std::to_string(page) + " -singlefile '" +
          pdf.string() + "' '" + stem + "'");
      return QImage(QString::fromStdString(stem + ".pgm")).convertToFormat(QImage::Format_Grayscale8);
    };
    const QImage expected = render(shaped);
    const QImage found = render(drawn);
    ASSERT_FALSE(expected.isNull());
    // The loops index both images by the size of the expected one, so equal sizes are a condition
    // for reading the pixels at all.
    ASSERT_EQ(found.size(), expected.size());
    int inked = 0;
    int apart = 0;
    for (int y = 0; y < expected.height(); ++y)
      for (int x = 0; x < expected.width(); ++x) {
        const int want = expected.constScanLine(y)[x];
        inked += want < 128;
        // A pixel counts as apart when its grey differs by more than 96 of 255, which lets slight
        // differences at the edges of letters pass.
        apart += std::abs(want - found.constScanLine(y)[x]) > 96;
      }
    // Two blank pages would agree perfectly, so there has to be ink. It also keeps the limit in
    // the next line, half a percent of the inked pixels, from being zero: 2000 inked pixels allow
    // at most 9 apart.
    EXPECT_GT(inked, 200) << page;
    EXPECT_LT(apart, inked / 200) << page << ": " << apart << " of " << inked << " pixels";
  }
}

// A cut font's name carries a tag of six capitals, the same for the same
// glyphs, so that a print made again is the same file; a font that goes in
// whole keeps its plain name.
TEST_F(PdfSurfaceTest, ACutFontIsNamedWithATagOfItsGlyphs) {
  // Prints one text in one font and gives back the font's name, a space and two answers, embedded
  // and cut: "yesyes" is a font cut to its glyphs, "yesno" one that went in whole. Each call
  // replaces the file of the one before.
  auto fontOf = [&](const char* font, std::string_view text) {
    const std::filesystem::path pdf = root_ / "schrift.pdf";
    {
      PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
      printer.startDocument();
      printer.setFont(font);
      printer.drawText({200, 2000}, text);
      static_cast<void>(printer.endDocument());
    }
    // Name, type, encoding and whether embedded and cut.
    std::smatch row;
    const std::string fonts = run("pdffonts '" + pdf.string() + "'");
    // If no row fits, the whole output is returned, so the failed comparison shows what pdffonts
    // said. The matches point into fonts, which therefore has to be a named string that outlives
    // them.
    if (!std::regex_search(fonts, row, std::regex(R"(\n(\S+) .* (yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+0\n)")))
      return fonts;
    return row[1].str() + " " + row[2].str() + row[3].str();
  };
  const std::string tagged = fontOf("12.Courier New", "Müller"_cp850);
  EXPECT_TRUE(std::regex_match(tagged, std::regex(R"([A-Z]{6}\+LiberationMono yesyes)"))) << tagged;
  EXPECT_EQ(fontOf("12.Courier New", "Müller"_cp850), tagged);
  // The same letters as "Müller" in another order: the tag has to follow from the set of glyphs,
  // not from the order in which they were first drawn.
  EXPECT_EQ(fontOf("12.Courier New", "lürMel"_cp850), tagged);
  const std::string other = fontOf("12.Courier New", "Meier");
  EXPECT_TRUE(std::regex_match(other, std::regex(R"([A-Z]{6}\+LiberationMono yesyes)"))) << other;
  // "Meier" uses an "i" and neither "ü" nor "l", so its set of glyphs differs and the tag has to
  // as well.
  EXPECT_NE(other.substr(0, 6), tagged.substr(0, 6));
  EXPECT_EQ(fontOf("12.URW Gothic", "Grabstätte"_cp850), "URWGothic-Book yesno");
}

// A narrowed font draws its letters as high as before and narrower by the
// factor, as it measures them, whether a fixed-pitch text into columns or a
// proportional one as Qt shapes it.
TEST_F(PdfSurfaceTest, ANarrowedFontKeepsItsHeight) {
  // The second case gives 12 point Courier its natural column of 25.4 tenths. There the columns
  // set the width, while the cases with pitch 0 leave it to the font.
  const struct Case {
    const char* font;
    double pitch;
  } cases[] = {{"12.Courier New", 0}, {"12.Courier New", 25.4}, {"12.Arial", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.pitch));
    const std::filesystem::path pdf = root_ / "schmal.pdf";
    double measured[2];
    {
      PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
      printer.startDocument();
      const double cellWidth = printer.setFont(c.font).width;
      // right counts from the start of the text, not from the paper's edge, which is why it can be
      // compared with the width of a word's box further down.
      measured[0] = printer.drawText({200, 2000}, "Breit", c.pitch).right;
      const double wide = printer.measure("Schmal", c.pitch).right;
      EXPECT_NEAR(printer.narrowFont(0.5).width, cellWidth / 2, 1e-9);
      // The pitch is halved along with the font, so the whole text has to come out half as wide:
      // with columns, 6 * 25.4 = 152.4 tenths become 76.2. A pitch of 0 stays 0, and the font
      // alone does the narrowing.
      EXPECT_NEAR(printer.measure("Schmal", c.pitch / 2).right, wide / 2, 1e-6);
      measured[1] = printer.drawText({200, 1500}, "Schmal", c.pitch / 2).right;
      // The narrowing is kept apart from the size, which still reads 12 although the letters are
      // half as wide.
      EXPECT_EQ(printer.font().points, 12);
      printer.setFont(c.font);
      EXPECT_EQ(printer.font().narrowing, 1) << "a font set anew is as wide as ever";
      static_cast<void>(printer.endDocument());
    }
    const auto found = words(pdf, 1);
    ASSERT_EQ(found.size(), 2u);
    const Word& wide = found.at("Breit");
    const Word& narrow = found.at("Schmal");
    // The heights may be compared although the words differ, because pdftotext takes the top and
    // bottom of a box from the font and its size, not from the letters.
    EXPECT_NEAR(narrow.yMax - narrow.yMin, wide.yMax - wide.yMin, 0.01);
    EXPECT_NEAR(wide.xMax - wide.xMin, points(measured[0]), 0.3);
    EXPECT_NEAR(narrow.xMax - narrow.xMin, points(measured[1]), 0.3);
  }
}

// Width and height change places, and the printable area with them. The paper can be asked for
// before a document is started.
TEST_F(PdfSurfaceTest, LandscapeTurnsThePaper) {
  PagePrinter printer(openPdfFile(root_ / "quer.pdf", Orientation::Landscape));
  EXPECT_EQ(printer.paperSize(), (PaperSize{2970, 2100, 0, 0, 2970, 2100}));
}

// Fonts can be set and measured without a document. The expected widths are those of the named
// families, whichever installed font stands in for them.
TEST_F(PdfSurfaceTest, FontsAreMeasuredWithTheirMetricTwins) {
  PagePrinter printer(openPdfFile(root_ / "mass.pdf", Orientation::Portrait));
  FontCell courier = printer.setFont("12.Courier New");
  EXPECT_NEAR(courier.width, 25.4, 0.1);
  // 12 points are 42.3 tenths of a millimetre, so a line's cell is at least about as high as the
  // font's size.
  EXPECT_GT(courier.height, 42);
  EXPECT_NEAR(printer.measure("12345").right, 127, 0.2);
  printer.setFont("12.Times New Roman");
  // In a font of fixed pitch the two would be equal, so this tells that a proportional one was
  // really chosen.
  EXPECT_LT(printer.measure("iiii").right, printer.measure("MMMM").right);
  EXPECT_THROW(printer.setFont("12."), Error);
  // A name without a family is refused before anything changes: the font set earlier stays in use.
  EXPECT_EQ(printer.font().name, "12.Times New Roman");
}

// The size and the bold face are taken from the name even though its family is unknown.
// font().face then names the family really used, not the one asked for.
TEST_F(PdfSurfaceTest, AFamilyThisMachineLacksIsPrintedInTheNearestOneItHas) {
  std::filesystem::path pdf = root_ / "ersatz.pdf";
  PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
  printer.setFont("10.Keine Solche Schrift Fett");
  EXPECT_TRUE(QFontDatabase::hasFamily(QString::fromStdString(printer.font().face))) << printer.font().face;
  EXPECT_EQ(printer.font().points, 10);
  EXPECT_TRUE(printer.font().bold);
  printer.startDocument();
  printer.drawText({200, 2000}, "Ersatzschrift");
  static_cast<void>(printer.endDocument());
  EXPECT_EQ(words(pdf, 1).count("Ersatzschrift"), 1u);
}

// Covers three ways a document ends early: dropped with one text in it, dropped just after a full
// page, and given up by a picture that cannot be read.
TEST_F(PdfSurfaceTest, ADroppedJobLeavesNoFile) {
  std::filesystem::path pdf = root_ / "halb.pdf";
  {
    PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
    printer.startDocument();
    printer.drawText({100, 100}, "halb");
  }
  EXPECT_FALSE(std::filesystem::exists(pdf));

  // Dropped while its full first page is still being compressed.
  const std::filesystem::path folder = root_ / "abbruch";
  std::filesystem::create_directories(folder);
  {
    PagePrinter printer(openPdfFile(folder / "voll.pdf", Orientation::Portrait));
    printer.startDocument();
    // The positions repeat in a grid up to x = 1700 and y = 2890, so all 20000 texts stay on the
    // paper and the page becomes large.
    for (int row = 0; row < 20000; ++row)
      printer.drawText({100.0 + row % 17 * 100, 100.0 + row % 280 * 10}, "Zeile " + std::to_string(row));
    printer.newPage();
    printer.drawText({100, 100}, "halb");
  }
  // Looks at the folder instead of the name, because the file is written beside its place under a
  // temporary name until the document ends.
  EXPECT_TRUE(std::filesystem::is_empty(folder));

  // The unnamed stream is closed at the end of this statement, so the bytes are in the file before
  // the picture is opened.
  std::ofstream(root_ / "kaputt.bmp") << "kein Bild";
  PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
  printer.startDocument();
  EXPECT_THROW(printer.drawPicture(root_ / "kaputt.bmp", {0, 0, 100, 100}), Error);
  // The failed picture ends the whole document, not only that one drawing; the caller has nothing
  // to abandon.
  EXPECT_FALSE(printer.documentOpen());
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// Prints each visible character by itself on a grid, once for each font, and expects the reader to
// give them back one by one. That checks the glyph, its mapping back to Unicode and its place
// together.
TEST_F(PdfSurfaceTest, EveryCp850CharacterEachFamilyHasComesBackInOrderAndPlace) {
  struct Shown {
    std::string character;
    PagePoint at;
  };
  std::vector<Shown> shown;
  // From 0x21 to 0xfe without 0x7f makes 221 characters. The space before them and the no-break
  // space at 0xff leave no ink and would not come back as words.
  for (int byte = 0x21; byte < 0xff; ++byte) {
    if (byte == 0x7f) continue;
    // Counts the characters kept, not the bytes, so the skipped one leaves no hole in the grid.
    const auto index = static_cast<int>(shown.size());
    std::string text = cp850ToUtf8(std::string(1, static_cast<char>(byte)));
    // wordList() gives the text as it stands in the HTML, so the expected characters are escaped
    // in the same way.
    if (text == "<") text = "&lt;";
    if (text == ">") text = "&gt;";
    if (text == "&") text = "&amp;";
    if (text == "\"") text = "&quot;";
    if (text == "'") text = "&apos;";
    // The reader shows a soft hyphen as the hyphen it stands for.
    if (byte == 0xf0) text = "-";
    // Sixteen to a row, and the division by 16 drops the remainder: index 17 stands at x = 310, y
    // = 2650. Columns 11 mm apart keep the reader from joining neighbours into one word.
    shown.push_back({text, {200.0 + index % 16 * 110, 2800.0 - index / 16 * 150}});
  }
  const std::filesystem::path pdf = root_ / "zeichen.pdf";
  const std::vector<const char*> fonts = {"12.Courier New", "12.Times New Roman", "12.Arial Fett"};
  PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
  printer.startDocument();
  for (const char* font : fonts) {
    printer.newPage();
    printer.setFont(font);
    // Has to skip the same byte as the loop that filled shown, or each later character would be
    // drawn at its neighbour's place.
    for (int byte = 0x21, index = 0; byte < 0xff; ++byte)
      if (byte != 0x7f) printer.drawText(shown[index++].at, std::string(1, static_cast<char>(byte)));
  }
  static_cast<void>(printer.endDocument());

  for (int page = 1; page <= static_cast<int>(fonts.size()); ++page) {
    // The list is needed here, not the map: the order is checked too, and the hyphen comes twice,
    // for bytes 0x2d and 0xf0.
    const auto found = wordList(pdf, page);
    ASSERT_EQ(found.size(), shown.size())
        << fonts[page - 1]
        << run("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf.string() + "' -");
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(found[i].first, shown[i].character) << fonts[page - 1] << " #" << i;
      EXPECT_NEAR(found[i].second.xMin, points(shown[i].at.x), 0.01) << shown[i].character;
      EXPECT_LT(found[i].second.yMin, points(2970 - shown[i].at.y)) << shown[i].character;
      EXPECT_GT(found[i].second.yMax, points(2970 - shown[i].at.y)) << shown[i].character;
    }
  }
}

// Narrowing is to be done with the text operator Tz, which sets the horizontal scale, and not with
// a transformation between q and Q, which would save and restore the graphics state around each
// text.
TEST_F(PdfSurfaceTest, ANarrowedTextIsScaledIntoItsColumnsWithoutSavingTheState) {
  const std::filesystem::path pdf = root_ / "schmal.pdf";
  PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
  printer.startDocument();
  printer.setFont("12.Courier New");
  printer.drawText({200, 2000}, "Schmalgesetzt", 10);
  const TextBox wide = printer.drawText({200, 1800}, "Breitgenug", 30);
  printer.setFont("12.Arial");
  printer.drawText({200, 1600}, "Proportional", 10);
  static_cast<void>(printer.endDocument());

  const auto found = words(pdf, 1);
  ASSERT_TRUE(found.count("Schmalgesetzt") && found.count("Breitgenug") && found.count("Proportional"))
      << run("pdftotext -bbox '" + pdf.string() + "' -");
  // 13 characters in columns of 10 tenths make 130, and the 12 of "Proportional" below make 120.
  EXPECT_NEAR(found.at("Schmalgesetzt").xMax - found.at("Schmalgesetzt").xMin, points(130), 0.01);
  EXPECT_NEAR(found.at("Proportional").xMax - found.at("Proportional").xMin, points(120), 0.01);
  // Wider columns are filled by a fixed-pitch text, as on a line printer.
  EXPECT_NEAR(wide.concatenation.x, 300, 0.1);
  EXPECT_NEAR(found.at("Breitgenug").xMax - found.at("Breitgenug").xMin, points(wide.concatenation.x), 0.01);
  const std::string content = inflatedStreams(pdf);
  EXPECT_NE(content.find(" Tz"), std::string::npos) << content;
  // The document has no pictures and no outlined fonts, so a q in the inflated content could only
  // come from the texts.
  EXPECT_EQ(content.find(" q"), std::string::npos) << content;
  EXPECT_EQ(content.find("q\n"), std::string::npos) << content;
}

// A size between two whole pixels of the page (8 points are 133.3 pixels at
// 1200 dpi) is set in the next larger, never below what was asked, so that a
// floor holds; and as wide as it was measured, so that it keeps to its room.
// Each family stands at 12 points (200 pixels) as well, for how high its
// words stand at a size.
TEST_F(PdfSurfaceTest, ASizeBetweenWholePixelsIsSetNoSmallerAndAsWideAsMeasured) {
  struct Case {
    const char* family;
    double points;
  };
  // 8, 10 and 11 points are 133.3, 166.7 and 183.3 pixels, so each case falls between two whole
  // sizes and none is exact by chance.
  const Case cases[] = {{"Courier New", 8}, {"Arial", 8}, {"Times New Roman", 8}, {"Arial", 10}, {"Courier New", 11}};
  const std::filesystem::path pdf = root_ / "pixel.pdf";
  PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
  printer.startDocument();
  std::vector<double> measured;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const double y = 2800 - 200 * static_cast<double>(i);
    printer.setFont(std::string("12.") + cases[i].family);
    printer.drawText({200, y}, "Bezug" + std::to_string(i));
    // The factor is relative to the 12 points set just before: 8 / 12 brings the font down to 8
    // points.
    printer.shrinkFont(cases[i].points / 12);
    const std::string word = "Wort" + std::to_string(i);
    const TextBox box = printer.measure(word);
    measured.push_back(box.right - box.left);
    printer.drawText({1000, y}, word);
  }
  static_cast<void>(printer.endDocument());

  const std::vector<double> sizes = textSizes(pdf);
  // Each case sets two sizes, the reference first, so sizes[2 * i] belongs to "Bezug" and sizes[2
  // * i + 1] to "Wort". The count has to be right before these are used.
  ASSERT_EQ(sizes.size(), 2 * std::size(cases)) << inflatedStreams(pdf);
  const auto found = words(pdf, 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.points));
    EXPECT_EQ(sizes[2 * i], 12);
    EXPECT_GE(sizes[2 * i + 1], c.points);
    // One pixel at 1200 dpi is 0.06 points. 8 points become 134 pixels or 8.04 points, which lies
    // below the limit of 8.06.
    EXPECT_LT(sizes[2 * i + 1], c.points + 72.0 / 1200);
    const std::string word = "Wort" + std::to_string(i);
    const std::string reference = "Bezug" + std::to_string(i);
    ASSERT_TRUE(found.count(word) && found.count(reference)) << run("pdftotext -bbox '" + pdf.string() + "' -");
    const Word& drawn = found.at(word);
    const Word& atTwelve = found.at(reference);
    // The height at 12 points serves as the family's measure: the ratio of the two heights times
    // 12 is the size at which the word really stands.
    EXPECT_GE((drawn.yMax - drawn.yMin) / (atTwelve.yMax - atTwelve.yMin) * 12, c.points - 0.001);
    EXPECT_NEAR(drawn.xMax - drawn.xMin, points(measured[i]), 0.02);
  }
}

TEST_F(PdfSurfaceTest, APictureDrawnAgainAndAgainIsInTheFileOnceWithItsTransparency) {
  // Only a block of 30 by 20 pixels is opaque, so the picture needs a mask beside its colours.
  QImage picture(40, 30, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  for (int y = 5; y < 25; ++y)
    for (int x = 5; x < 35; ++x) picture.setPixelColor(x, y, Qt::darkRed);
  const std::filesystem::path file = root_ / "LOGO.PNG";
  ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));

  const std::filesystem::path pdf = root_ / "bilder.pdf";
  PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
  printer.startDocument();
  printer.drawPicture(file, {100, 2500, 500, 2800});
  printer.drawPicture(file, {1000, 2500, 1400, 2800});
  printer.newPage();
  printer.drawPicture(file, {100, 100, 900, 700});
  static_cast<void>(printer.endDocument());

  // page num type width height color comp bpc enc interp object
  const std::string list = run("pdfimages -list '" + pdf.string() + "'");
  // Group 1 is the page, group 2 tells colours from mask, and group 3 is the number of the object
  // that holds the data.
  std::regex row(R"(\n\s+(\d+)\s+\d+\s+(image|smask)\s+40\s+30\s+\S+\s+\d+\s+\d+\s+\S+\s+\S+\s+(\d+))");
  std::map<std::string, std::set<std::string>> objects;
  int drawn = 0;
  for (auto it = std::sregex_iterator(list.begin(), list.end(), row); it != std::sregex_iterator(); ++it) {
    // pdfimages gives a row for each drawing. Three rows with the same object number leave one
    // entry in the set, which shows that the data is shared, across pages too.
    objects[(*it)[2]].insert((*it)[3]);
    drawn += (*it)[2] == "image";
  }
  EXPECT_EQ(drawn, 3) << list;
  EXPECT_EQ(objects["image"].size(), 1u) << list;
  EXPECT_EQ(objects["smask"].size(), 1u) << list;
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t images = 0;
  // Counts the image objects in the file itself, which would also reveal a second copy that no
  // page draws.
  for (std::size_t at = bytes.find("/Subtype/Image"); at != std::string::npos;
       at = bytes.find("/Subtype/Image", at + 1))
    ++images;
  EXPECT_EQ(images, 2u) << "the colours and the mask";
}

// A letterhead printed without its foot: the picture keeps its place and
// size, and nothing of it shows outside the part asked for.
TEST_F(PdfSurfaceTest, OnlyThePartOfAPictureItShowsIsDrawn) {
  QImage picture(40, 60, QImage::Format_RGB32);
  picture.fill(Qt::black);
  const std::filesystem::path file = root_ / "KOPF.BMP";
  ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
  const std::filesystem::path pdf = root_ / "ohne_fuss.pdf";
  PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
  printer.startDocument();
  const PaperSize paper = printer.paperSize();
  const double width = paper.width, height = paper.height;
  // The first rectangle places the picture over the whole paper, the second limits what shows. As
  // y grows upwards, from height / 2 to height is the upper half.
  printer.drawPicture(file, {0, 0, width, height}, {0, height / 2, width, height});
  static_cast<void>(printer.endDocument());

  const std::string stem = (root_ / "ohne_fuss").string();
  run("pdftoppm -r 20 -gray -singlefile '" + pdf.string() + "' '" + stem + "'");
  const QImage page = QImage(QString::fromStdString(stem + ".pgm")).convertToFormat(QImage::Format_Grayscale8);
  ASSERT_FALSE(page.isNull());
  // The printable area's margins stand between the paper's middle and the picture's.
  const int middle = page.height() / 2, margin = 6;
  int inkedAbove = 0, inkedBelow = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const bool inked = page.constScanLine(y)[x] < 128;
      if (y < middle - margin) inkedAbove += inked;
      if (y > middle + margin) inkedBelow += inked;
    }
  // Three quarters of the area is enough for the upper half, and 12 further rows are taken off for
  // the edge; below the middle not a single dark pixel is allowed.
  EXPECT_GT(inkedAbove, page.width() * (middle - 2 * margin) * 3 / 4) << "the upper half drawn";
  EXPECT_EQ(inkedBelow, 0) << "the lower half left blank";
}

// Besides the number of pages, this is the test for Letter paper, 11 by 8.5 inches when turned,
// and for the creator entry.
TEST_F(PdfSurfaceTest, ALongDocumentKeepsEveryPage) {
  constexpr int kPages = 3000;
  const std::filesystem::path pdf = root_ / "lang.pdf";
  PagePrinter printer(openPdfFile(pdf, Orientation::Landscape, Sheet::Letter));
  printer.startDocument();
  for (int page = 1; page <= kPages; ++page) {
    printer.newPage();
    printer.drawText({200, 1500}, "Seite " + std::to_string(page));
  }
  static_cast<void>(printer.endDocument());
  const std::string info = run("pdfinfo '" + pdf.string() + "'");
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+" + std::to_string(kPages) + "\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page size:\s+792 x 612 pts)"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(Creator:\s+qira\n)"))) << info;
  // Each page carries its own number as a word, so the first, middle and last show that the pages
  // kept their order.
  for (int page : {1, kPages / 2, kPages}) EXPECT_EQ(words(pdf, page).count(std::to_string(page)), 1u) << page;
}

// Two failures at opposite ends: the constructor cannot open a file in a folder that isn't there,
// and the end of the document cannot put the finished file in its place. The messages differ, so a
// user can tell them apart.
TEST_F(PdfSurfaceTest, AFileThatCannotBeMadeOrWrittenFailsWithItsMessageAndLeavesNothing) {
  try {
    openPdfFile(root_ / "fehlt" / "liste.pdf", Orientation::Portrait);
    ADD_FAILURE() << "opened";
  } catch (const Error& error) {
    EXPECT_EQ(error.description(), "PDF-Datei kann nicht angelegt werden");
  }

  // Something else takes the file's place while the list prints.
  const std::filesystem::path folder = root_ / "PDF";
  std::filesystem::create_directories(folder);
  const std::filesystem::path pdf = folder / "liste.pdf";
  PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
  printer.startDocument();
  printer.drawText({200, 1500}, "halbe Liste");
  // A directory that holds something takes the file's name. The texts still go to the temporary
  // file, so nothing fails until endDocument() tries to move it there.
  std::filesystem::create_directories(pdf / "besetzt");
  try {
    static_cast<void>(printer.endDocument());
    ADD_FAILURE() << "written";
  } catch (const Error& error) {
    EXPECT_EQ(error.description(), "PDF-Datei kann nicht geschrieben werden");
    EXPECT_EQ(error.file(), pdf.string());
  }
  EXPECT_FALSE(printer.documentOpen());
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path());
  // The directory just made is the only entry left, so the temporary file was removed when the
  // move failed.
  EXPECT_EQ(left, std::vector<std::filesystem::path>{pdf});
  EXPECT_TRUE(std::filesystem::is_directory(pdf));
}

// The disk fills while a print is written, at its last bytes or before: the
// print fails with its message and leaves nothing, no cut file.
TEST_F(PdfSurfaceTest, APrintThatDoesNotFitOnTheDiskFailsAndLeavesNothing) {
  // Prints the same document of 60 pages with 60 rows each whenever it is called, so that the size
  // measured once can serve as the measure for the limited runs.
  auto print = [](const std::filesystem::path& pdf) {
    PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
    printer.startDocument();
    for (int page = 1; page <= 60; ++page) {
      if (page > 1) printer.newPage();
      for (int row = 0; row < 60; ++row)
        printer.drawText({100, 2800 - 40.0 * row}, "Seite " + std::to_string(page) + " Zeile " + std::to_string(row));
    }
    static_cast<void>(printer.endDocument());
  };
  print(root_ / "ganz.pdf");
  const std::uintmax_t size = std::filesystem::file_size(root_ / "ganz.pdf");
  // One byte too few fails only when the last bytes are written, at the very end of the document;
  // half the size fails while pages are still going out.
  for (const std::uintmax_t room : {size - 1, size / 2}) {
    SCOPED_TRACE(room);
    const std::filesystem::path folder = root_ / ("Platz" + std::to_string(room));
    std::filesystem::create_directories(folder);
    try {
      // Made before the print and alive only within this block. On an error it is gone before the
      // handler runs, as is the printer inside print().
      rt::os::testing::FileSizeLimit full(room);
      print(folder / "liste.pdf");
      ADD_FAILURE() << "printed";
    } catch (const Error& error) {
      EXPECT_EQ(error.description(), "PDF-Datei kann nicht geschrieben werden");
      EXPECT_EQ(error.file(), (folder / "liste.pdf").string());
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
  }
}

TEST_F(PdfSurfaceTest, FontsOfOtherOutlinesAndCharactersAFontLacksStillPrint) {
  struct Case {
    const char* font;
    std::string_view text;
    // What pdffonts names the font's type, blank for a font drawn by its outlines.
    const char* type;
    // How far the end of the text as found may lie from where it ends: the
    // characters over outlines are in another font.
    double end;
  };
  // The first font goes in with CFF outlines, the second and third are drawn by their outlines
  // under unseen text, and the last goes in as TrueType.
  const std::vector<Case> cases = {
      {"12.URW Gothic", "Grabstätte"_cp850, "CID Type 0C (OT)", 0.01},
      {"12.Nimbus Mono PS", "Müller"_cp850, "", 1},
      {"12.Nimbus Sans Fett", "Straße"_cp850, "", 6},
      {"12.Courier New", "┌──┐"_cp850, "CID TrueType", 0.01},
  };
  const std::filesystem::path pdf = root_ / "schriften.pdf";
  PagePrinter printer(openPdfFile(pdf, Orientation::Portrait));
  printer.startDocument();
  std::vector<TextBox> boxes;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    printer.setFont(cases[i].font);
    boxes.push_back(printer.drawText({200, 2500 - 200.0 * static_cast<double>(i)}, cases[i].text));
  }
  static_cast<void>(printer.endDocument());
  // Every text can be found where it was drawn, as wide as it was measured.
  const auto found = words(pdf, 1);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string text = cp850ToUtf8(cases[i].text);
    ASSERT_TRUE(found.count(text)) << cases[i].font << run("pdftotext -bbox '" + pdf.string() + "' -");
    EXPECT_NEAR(found.at(text).xMin, points(200), 0.01) << cases[i].font;
    // Unseen characters start at the offsets of the glyphs drawn below them, so only the width of
    // the last one moves the end. That is why the start is held to 0.01 for every font and only
    // the end gets a wider limit.
    EXPECT_NEAR(found.at(text).xMax - found.at(text).xMin, points(boxes[i].concatenation.x), cases[i].end)
        << cases[i].font;
  }
  const std::string fonts = run("pdffonts '" + pdf.string() + "'");
  EXPECT_EQ(fonts.find("Syntax Error"), std::string::npos) << fonts;
  // An empty type passes without a look, since a font drawn by its outlines has no row of its own
  // to find.
  for (const Case& tried : cases)
    EXPECT_TRUE(!*tried.type || fonts.find(tried.type) != std::string::npos) << tried.font << "\n" << fonts;
}

}  // namespace
}  // namespace rt::printer
