#include "rt/printer/internal/pdf_document.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <limits>
#include <vector>

#include "rt/core/error.h"

namespace rt::printer {
namespace {

// A device that takes so many bytes and fails every write after, as a full
// disk does, and any write longer than the longest it takes.
class FullDevice : public QBuffer {
 public:
  explicit FullDevice(qint64 room, qint64 longest = std::numeric_limits<qint64>::max())
      : room_(room), longest_(longest) {
    open(QIODevice::WriteOnly);
  }

 protected:
  qint64 writeData(const char* data, qint64 length) override {
    if (size() + length > room_ || length > longest_) return -1;
    return QBuffer::writeData(data, length);
  }

 private:
  qint64 room_;
  qint64 longest_;
};

// A page of a few glyphs.
void endSmallPage(PdfDocument& document) {
  const quint32 glyphs[] = {1, 2, 3};
  document.page().moveTo(100, 700, 0, 12, 1);
  document.page().glyphs(glyphs, 3);
  document.endPage();
}

TEST(PdfDocumentTest, AWriteThatFailsMidwayIsThePdfWriteError) {
  for (const qint64 room : {qint64(0), qint64(20), qint64(2000)}) {
    FullDevice device(room);
    try {
      PdfDocument document(device, "liste.pdf", QSizeF(595, 842));
      for (int page = 0; page < 1000; ++page) endSmallPage(document);
      document.finish();
      ADD_FAILURE() << "written into " << room << " bytes";
    } catch (const Error& error) {
      EXPECT_EQ(error.description(), "PDF-Datei kann nicht geschrieben werden") << room;
      EXPECT_EQ(error.file(), "liste.pdf");
      EXPECT_LE(device.size(), room);
    }
  }
}

TEST(PdfDocumentTest, TheLastPageThatCannotBeWrittenFailsTheDocumentAtItsEnd) {
  // Only the last page's stream is too long for the device.
  FullDevice device(std::numeric_limits<qint64>::max(), 20000);
  try {
    PdfDocument document(device, "liste.pdf", QSizeF(595, 842));
    for (int page = 0; page < 5; ++page) endSmallPage(document);
    // Glyphs in no order that compression could shorten much.
    std::vector<quint32> many(30000);
    quint32 next = 1;
    for (quint32& glyph : many) glyph = next = (next * 1103515245u + 12345u) & 0xffff;
    document.page().moveTo(100, 700, 0, 12, 1);
    document.page().glyphs(many.data(), many.size());
    document.endPage();
    document.finish();
    ADD_FAILURE() << "written";
  } catch (const Error& error) {
    EXPECT_EQ(error.description(), "PDF-Datei kann nicht geschrieben werden");
    EXPECT_EQ(error.file(), "liste.pdf");
  }
  EXPECT_FALSE(device.data().contains("%%EOF"));
  EXPECT_EQ(device.data().count("endstream"), 5);
}

}  // namespace
}  // namespace rt::printer
