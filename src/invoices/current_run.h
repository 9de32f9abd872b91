#pragma once

#include <string>
#include <string_view>

#include "rt/core/error.h"

namespace invoices {

// The run of an editor that its line routines find by name while it lasts;
// an editor opened from within another one hides it until it ends.
template <class Run>
class CurrentRun {
 public:
  explicit CurrentRun(Run& run) : previous_(current_) { current_ = &run; }
  ~CurrentRun() { current_ = previous_; }
  CurrentRun(const CurrentRun&) = delete;
  CurrentRun& operator=(const CurrentRun&) = delete;

  // An Internal error naming `routine` outside a run: `where` says which editor it belongs to.
  static Run& get(std::string_view routine, std::string_view where) {
    if (current_ == nullptr)
      throw rt::Error(rt::Error::Kind::Internal, std::string(routine), "nur in " + std::string(where) + " aufrufbar");
    return *current_;
  }

 private:
  static inline Run* current_ = nullptr;
  Run* previous_;
};

}  // namespace invoices
