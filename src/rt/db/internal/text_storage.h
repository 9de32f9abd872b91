#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rt/db/internal/storage.h"
#include "rt/db/workarea.h"

namespace rt::db {

// A text table: fixed-width lines (SDF) or comma-delimited lines, CR LF
// after each record, with the layout given by the caller. The records are read
// when the table opens and the file is written anew on commit and close.
class TextStorage : public Storage {
 public:
  // nullptr when another holder refuses the open.
  static std::unique_ptr<TextStorage> open(const std::filesystem::path& path, const Structure& structure, Format format,
                                           bool exclusive);
  static void create(const std::filesystem::path& path, const Structure& structure);
  ~TextStorage() override;

  Format format() const override { return format_; }
  RecNo count() const override { return static_cast<RecNo>(records_.size()); }
  RecNo refreshCount() override { return count(); }
  void read(RecNo record, char* image) override;
  void write(RecNo record, const char* image) override;
  RecNo append(const char* image) override;
  void commit(os::SyncGroup* toDisk) override;
  void zap() override;
  void cutEnd(RecNo count) override;
  void pack(const Keep& keep) override;

 private:
  TextStorage(os::File file, const Structure& structure, Format format, bool exclusive);
  std::string parseLine(std::string_view line) const;
  std::string formatLine(const std::string& image) const;

  Format format_;
  std::vector<std::string> records_;
  bool modified_ = false;
};

}  // namespace rt::db
