#include "rt/printer/internal/pdf_document.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "rt/core/error.h"

namespace rt::printer {
namespace {

// A device that takes so many bytes and fails every write after, as a full disk does.
class FullDevice : public QBuffer {
 public:
  explicit FullDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }

 protected:
  qint64 writeData(const char* data, qint64 length) override {
    if (size() + length > room_) return -1;
    return QBuffer::writeData(data, length);
  }

 private:
  qint64 room_;
};

TEST(PdfDocumentTest, AWriteThatFailsMidwayIsThePdfWriteError) {
  for (const qint64 room : {qint64(0), qint64(20), qint64(2000)}) {
    FullDevice device(room);
    try {
      PdfDocument document(device, "liste.pdf", QSizeF(595, 842));
      const quint32 glyphs[] = {1, 2, 3};
      for (int page = 0; page < 1000; ++page) {
        document.page().moveTo(100, 700, 0, 12, 1);
        document.page().glyphs(glyphs, 3);
        document.endPage();
      }
      document.finish();
      ADD_FAILURE() << "written into " << room << " bytes";
    } catch (const Error& error) {
      EXPECT_EQ(error.description(), "PDF-Datei kann nicht geschrieben werden") << room;
      EXPECT_EQ(error.file(), "liste.pdf");
      EXPECT_LE(device.size(), room);
    }
  }
}

}  // namespace
}  // namespace rt::printer
