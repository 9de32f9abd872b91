#pragma once

#include <QByteArray>
#include <QIODevice>

#include <string>
#include <vector>

#include "rt/printer/internal/background_compressor.h"

namespace rt::printer {

// A PDF file written object by object as they are done, so that a document
// of any length never lies whole in memory; the cross-reference table and
// the trailer follow at the end. A write that fails is a Printer error.
class PdfFile {
 public:
  PdfFile(QIODevice& out, std::string target);

  // The number of an object written later; objects refer to each other by it.
  [[nodiscard]] int reserve();
  void object(int number, const QByteArray& body);
  // A stream with its dictionary's entries besides the length, compressed
  // unless it says a filter of its own.
  void stream(int number, const QByteArray& entries, const QByteArray& data);
  // A stream compressed beside the run, with others, and written a batch
  // later or at the end: a write that fails may fail then. The data is
  // taken for an empty buffer.
  void laterStream(int number, QByteArray& data);
  void finish(int catalog, int info);

 private:
  void handOver();
  void writeCompressed();
  void writeStream(int number, const QByteArray& entries, const QByteArray& bytes);
  void write(const QByteArray& bytes);

  QIODevice& out_;
  std::string target_;
  qint64 written_ = 0;
  std::vector<qint64> offsets_{0};
  BackgroundCompressor compressor_;
  // The streams gathered for the next batch, by object number; the buffers
  // past them are empty ones with room.
  std::vector<int> gathered_;
  std::vector<QByteArray> streams_;
  qsizetype gatheredBytes_ = 0;
  // The objects of the batch being compressed.
  std::vector<int> compressing_;
};

// The Printer error of a PDF file that cannot be written whole.
[[noreturn]] void failWriting(const std::string& target);

// zlib's deflate at a fast level, as /FlateDecode reads it.
QByteArray deflated(const QByteArray& data);

// A number in PDF's notation with up to three decimals, as text is placed.
void appendNumber(QByteArray& out, double value);
// Thousandths as a decimal number.
void appendThousandths(QByteArray& out, long long thousandths);
// The same written at `at`, which has room for kThousandthsSize characters; the end of it.
inline constexpr std::size_t kThousandthsSize = 24;
char* putThousandths(char* at, long long thousandths);

}  // namespace rt::printer
