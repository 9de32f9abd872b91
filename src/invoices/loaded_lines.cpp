#include "invoices/loaded_lines.h"

#include <algorithm>

#include "dialogs/message_window.h"
#include "rt/core/error.h"
#include "rt/db/workareas.h"
#include "tables/waits.h"
#include "tables/work_areas.h"

namespace invoices {

LoadedLines::LoadedLines(std::string busy) : busy_(std::move(busy)) {}

LoadedLines::~LoadedLines() {
  for (auto& [record, lock] : locks_) {
    try {
      lock.release();
    } catch (const rt::Error&) {
      // The table's closing gives back what is left.
    }
  }
}

bool LoadedLines::lock(QWidget* owner) {
  rt::db::WorkArea& lines = rt::db::area(tables::kOrderLineArea);
  rt::db::RecordLock lock(lines);
  while (!lock.held()) {
    const std::string asked = dialogs::namingText({tables::heldRecord(lines).sentence(), busy_});
    if (dialogs::ModalFen(asked, std::nullopt, owner, dialogs::kNamingWidth) == "ESC") return false;
    static_cast<void>(lock.retry());
  }
  locks_.emplace(lines.recNo(), std::move(lock));
  return true;
}

void LoadedLines::add() { records_.push_back(rt::db::area(tables::kOrderLineArea).recNo()); }

const std::vector<rt::db::RecNo>& LoadedLines::records() {
  std::sort(records_.begin(), records_.end());
  return records_;
}

void LoadedLines::release(rt::db::RecNo record) {
  auto held = locks_.find(record);
  if (held == locks_.end()) return;
  held->second.release();
  locks_.erase(held);
}

}  // namespace invoices
