#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "rt/db/workarea.h"

namespace reports {

// A temporary order of one run: an index file of its own in the data
// directory (the prefix, the station's number and the process), built from
// the key over the table open in the area, as it is open, and made its only
// order. When the object ends the table is closed, if it still reads through
// the file, and the file is erased, whichever way the run ends.
class ScratchIndex {
 public:
  ScratchIndex(rt::db::WorkArea& area, std::string_view prefix, std::string_view key);
  ~ScratchIndex();
  ScratchIndex(const ScratchIndex&) = delete;
  ScratchIndex& operator=(const ScratchIndex&) = delete;

 private:
  rt::db::WorkArea& area_;
  std::string file_;
  std::filesystem::path path_;
};

// The scratch order a report builds as it lists: a copy of the report, made
// as the user asked it before a list is begun, comes without one.
class ScratchOrder {
 public:
  ScratchOrder() = default;
  ScratchOrder(const ScratchOrder& /*other*/) {}
  ScratchOrder& operator=(const ScratchOrder&) = delete;

  void emplace(rt::db::WorkArea& area, std::string_view prefix, std::string_view key) {
    index_.emplace(area, prefix, key);
  }

 private:
  std::optional<ScratchIndex> index_;
};

}  // namespace reports
