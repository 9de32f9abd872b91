#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rt/db/workarea.h"

namespace rt::db {

// Leaves the work areas as a routine found them, whichever way it leaves: at
// the end of the scope every table the routine opened is closed, every table
// it closed or put aside is open again in its area (with its alias, orders,
// filter, record and locks), and the area selected before is selected. Tables
// the routine found and kept open stay as it left them. So no alias stays
// taken, and no caller loses its tables to a routine it ran.
//
// A failure on the way out is told when nothing else is: as an Error at the
// end of the scope, after every area has been seen to.
class AreasGuard {
 public:
  AreasGuard();
  ~AreasGuard() noexcept(false);
  AreasGuard(const AreasGuard&) = delete;
  AreasGuard& operator=(const AreasGuard&) = delete;

 private:
  struct Found {
    int area = 0;
    std::uint64_t openingId = 0;
    std::string path;
    OpenOptions options;
    int order = 0;
    RecNo record = 0;
    Condition filter;
    std::string filterText;
    std::vector<RecNo> locks;
    bool fileLocked = false;
  };
  void reopen(const Found& found);

  int selected_;
  int unwinding_;
  std::vector<Found> found_;
};

}  // namespace rt::db
