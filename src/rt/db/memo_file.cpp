/*
 * Keeps memo texts in blocks of 512 bytes and finds them by the number of their first block.
 * Writing appends at the end of the file and then updates the number in the header; reading runs
 * from a block to the end mark. The next free block comes from the file size, and the stored
 * number is only compared with it in check. Unless the file is open exclusively, a write holds the
 * brief lock throughout.
 */
#include "rt/db/internal/memo_file.h"

#include <algorithm>
#include <optional>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/internal/dbf_header.h"
#include "rt/db/internal/lock_ranges.h"

namespace rt::db {

using namespace rt::literals;

namespace {

std::string headerBlock(std::uint32_t nextFree) {
  std::string block(MemoFile::kBlockSize, '\0');
  writeLittleEndian32(block.data(), nextFree);
  block[16] = '\x03';
  return block;
}

}  // namespace

MemoFile MemoFile::open(const std::filesystem::path& path, bool exclusive) {
  return MemoFile(os::File::open(path, os::File::Access::ReadWrite), exclusive);
}

MemoFile MemoFile::create(const std::filesystem::path& path, bool exclusive) {
  os::File file = os::File::create(path);
  file.writeAt(0, headerBlock(1).data(), kBlockSize);
  return MemoFile(std::move(file), exclusive);
}

// Blocks past the stored number may hold a text whose header update was cut
// off; a stored number past the end is damage: the end of the file it is.
std::uint32_t MemoFile::nextFree() const {
  // Rounds a partial last block up: 1024 bytes give block 2, 1025 give block 3. At least 1, so
  // that the header block is never handed out, even for an empty file.
  std::uint64_t next = std::max<std::uint64_t>((file_.size() + kBlockSize - 1) / kBlockSize, 1);
  if (next > 0xFFFFFFFFu) throw Error(Error::Kind::Limit, "MEMO", "Memodatei voll", file_.path().string());
  return static_cast<std::uint32_t>(next);
}

std::vector<std::string> MemoFile::check() const {
  char bytes[4] = {};
  std::uint64_t blocks = (file_.size() + kBlockSize - 1) / kBlockSize;
  if (file_.readAt(0, bytes, 4) != 4) return {"Memodatei ohne Kopf"};
  std::uint32_t stored = readLittleEndian32(bytes);
  // Equal is the normal state: 1536 bytes are three blocks, 0 to 2, and the next free one is 3.
  // Only 4 or more is reported.
  if (stored <= blocks) return {};
  return {std::string("Memodatei: nächster freier Block "_cp850) + std::to_string(stored) + " hinter dem Ende (" +
          std::to_string(blocks) + std::string(" Blöcke)"_cp850)};
}

std::string MemoFile::read(std::uint32_t block) const {
  // Block 0 is what write gives for an empty text.
  if (block == 0) return {};
  std::uint64_t offset = static_cast<std::uint64_t>(block) * kBlockSize;
  std::uint64_t size = file_.size();
  if (offset >= size)
    throw Error(Error::Kind::Data, "READ", "Memoblock " + std::to_string(block) + " hinter dem Ende der Memodatei",
                file_.path().string());
  std::string text;
  char chunk[4096];
  while (offset < size) {
    std::size_t got = file_.readAt(offset, chunk, sizeof chunk);
    if (got == 0) break;
    std::string_view piece(chunk, got);
    std::size_t end = piece.find('\x1A');
    // Without a mark in this piece, end is npos and the whole piece is taken. A single 0x1A
    // already ends the text.
    text.append(piece.substr(0, end));
    if (text.size() > kMaxText)
      throw Error(Error::Kind::Data, "READ",
                  "Memotext ab Block " + std::to_string(block) + std::string(" ohne Ende (über 1 MB)"_cp850),
                  file_.path().string());
    if (end != std::string_view::npos) break;
    offset += got;
  }
  return text;
}

std::uint32_t MemoFile::write(std::string_view text) {
  if (text.empty()) return 0;
  if (text.size() > kMaxText)
    throw Error(Error::Kind::Limit, "MEMO", std::string("Memotext zu lang (über 1 MB)"_cp850), file_.path().string());
  std::optional<BriefLock> lock;
  // Held from finding the free block until the header is written, otherwise two stations could be
  // given the same block.
  if (!exclusive_) lock.emplace(file_, true);
  std::uint32_t block = nextFree();
  std::string data(text);
  data += "\x1A\x1A";
  // Filled with zeros to whole blocks: 510 characters and the two marks fit one block, 511 need
  // two.
  data.resize((data.size() + kBlockSize - 1) / kBlockSize * kBlockSize, '\0');
  std::uint64_t blocks = data.size() / kBlockSize;
  if (block + blocks > 0xFFFFFFFFu) throw Error(Error::Kind::Limit, "MEMO", "Memodatei voll", file_.path().string());
  file_.writeAt(static_cast<std::uint64_t>(block) * kBlockSize, data.data(), data.size());
  char next[4];
  writeLittleEndian32(next, static_cast<std::uint32_t>(block + blocks));
  // The header comes after the text, so a write cut off between them leaves the stored number too
  // low, not past the end.
  file_.writeAt(0, next, 4);
  return block;
}

void MemoFile::clear() {
  file_.truncate(0);
  file_.writeAt(0, headerBlock(1).data(), kBlockSize);
}

}  // namespace rt::db
