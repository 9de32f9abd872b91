/*
 * Writes the objects of a PDF one after another to a device and notes where each begins, for the
 * cross-reference table at the end. A number is reserved first and its object may follow at any
 * later time, in any order. Page streams are gathered into batches for a compressor, and a batch
 * is written when the next one is handed over or at the end. finish() must be the last call; a
 * failed write throws.
 */
#include "rt/printer/internal/pdf_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "rt/core/error.h"
#include "rt/os/paths.h"

namespace rt::printer {

namespace {

// Of page streams before compression; a page takes a few kilobytes.
constexpr qsizetype kBatchBytes = 64 << 10;

void deflateInto(const QByteArray& data, QByteArray& out) { out = deflated(data); }

}  // namespace

PdfFile::PdfFile(QIODevice& out, std::string target) : out_(out), target_(std::move(target)), compressor_(deflateInto) {
  // The binary comment tells transfer programs that the file is not text.
  write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
}

int PdfFile::reserve() {
  // Holds -1 until the object is written and its offset is known.
  offsets_.push_back(-1);
  return static_cast<int>(offsets_.size()) - 1;
}

void PdfFile::object(int number, const QByteArray& body) {
  offsets_[number] = written_;
  write(QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n");
}

void PdfFile::stream(int number, const QByteArray& entries, const QByteArray& data) {
  // Data that names a filter of its own is taken as already encoded and written unchanged.
  if (entries.contains("/Filter"))
    writeStream(number, entries, data);
  else
    writeStream(number, entries + "/Filter/FlateDecode", deflated(data));
}

void PdfFile::laterStream(int number, QByteArray& data) {
  const std::size_t at = gathered_.size();
  if (at == streams_.size()) streams_.emplace_back();
  // The caller gets an earlier stream's buffer in exchange, whose old content it has to clear.
  // With pages of 3072 bytes, the 22nd brings the batch past 65536 and sends it off.
  streams_[at].swap(data);
  gathered_.push_back(number);
  gatheredBytes_ += streams_[at].size();
  if (gatheredBytes_ >= kBatchBytes) handOver();
}

void PdfFile::handOver() {
  // The previous batch has to be taken and written first, as there is one list of numbers for the
  // batch in work.
  writeCompressed();
  // Drops buffers left from a longer batch, so that the streams match the gathered numbers one to
  // one.
  streams_.resize(gathered_.size());
  compressor_.start(streams_);
  compressing_ = std::move(gathered_);
  gathered_.clear();
  gatheredBytes_ = 0;
}

void PdfFile::writeCompressed() {
  if (compressing_.empty()) return;
  // Emptied before anything is written, so that a batch is not taken a second time when a write
  // throws.
  const std::vector<int> numbers = std::exchange(compressing_, {});
  const std::vector<QByteArray>& bytes = compressor_.take();
  for (std::size_t i = 0; i < numbers.size(); ++i) writeStream(numbers[i], "/Filter/FlateDecode", bytes[i]);
}

void PdfFile::writeStream(int number, const QByteArray& entries, const QByteArray& bytes) {
  offsets_[number] = written_;
  // The length counts the bytes as stored, after compression, and leaves out the line break before
  // endstream.
  write(QByteArray::number(number) + " 0 obj\n<<" + entries + "/Length " + QByteArray::number(bytes.size()) +
        ">>\nstream\n");
  write(bytes);
  write("\nendstream\nendobj\n");
}

void PdfFile::finish(int catalog, int info) {
  // The last batch is usually not full. Handing it over writes the one before it, and the next
  // call writes this one; only then is the table's position known.
  if (!gathered_.empty()) handOver();
  writeCompressed();
  const qint64 table = written_;
  QByteArray xref = "xref\n0 " + QByteArray::number(offsets_.size()) + "\n0000000000 65535 f \n";
  char entry[24];
  for (std::size_t number = 1; number < offsets_.size(); ++number) {
    // Readers rely on entries of exactly 20 bytes. The file's header takes 15 bytes, so the first
    // object written gets 0000000015 00000 n, a space and a line break.
    std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offsets_[number]));
    xref.append(entry, 20);
  }
  write(xref);
  write("trailer\n<</Size " + QByteArray::number(offsets_.size()) + "/Root " + QByteArray::number(catalog) +
        " 0 R/Info " + QByteArray::number(info) + " 0 R>>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n");
}

void PdfFile::write(const QByteArray& bytes) {
  // A short write counts as a failure too, since every later offset would be wrong.
  if (out_.write(bytes) != bytes.size()) failWriting(target_);
  written_ += bytes.size();
}

void failWriting(const std::string& target) {
  throw Error(Error::Kind::Printer, "PDF", "PDF-Datei kann nicht geschrieben werden", rt::os::pathText(target));
}

// Level 1 is zlib's fastest.
QByteArray deflated(const QByteArray& data) {
  // Without the length that qCompress puts before zlib's stream.
  return qCompress(data, 1).mid(4);
}

// Writes digits from the last to the first, without trailing zeros and without a terminator. For
// -1050 the fraction 50 shrinks to 5 with two places left, which gives 05, then the point, the 1
// and the sign: -1.05.
char* putThousandths(char* at, long long thousandths) {
  char digits[24];
  char* end = digits + sizeof digits;
  char* first = end;
  const bool negative = thousandths < 0;
  // Negated as unsigned, so that the smallest long long does not overflow.
  unsigned long long rest = negative ? -static_cast<unsigned long long>(thousandths) : thousandths;
  int fraction = static_cast<int>(rest % 1000);
  rest /= 1000;
  if (fraction != 0) {
    int places = 3;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --places;
    }
    for (int i = 0; i < places; ++i, fraction /= 10) *--first = static_cast<char>('0' + fraction % 10);
    *--first = '.';
  }
  // Runs at least once, so that 0 is written as 0 and 500 as 0.5.
  do {
    *--first = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (negative) *at++ = '-';
  return std::copy(first, end, at);
}

void appendThousandths(QByteArray& out, long long thousandths) {
  char text[kThousandthsSize];
  out.append(text, putThousandths(text, thousandths) - text);
}

// Rounds to three places, so 12.3456 becomes 12.346. PDF numbers may not have an exponent, which
// general formatting could produce.
void appendNumber(QByteArray& out, double value) { appendThousandths(out, std::llround(value * 1000)); }

}  // namespace rt::printer
