#pragma once

#include <vector>

#include "rt/db/internal/order.h"

namespace rt::db {

// The index files a change of the table touches, marked as being changed from
// before the table is written until finish(): a writer killed or failed in
// between leaves them marked, and they are reported damaged rather than wrong.
class IndexChange {
 public:
  explicit IndexChange(std::vector<Order*> orders);
  ~IndexChange();
  IndexChange(const IndexChange&) = delete;
  IndexChange& operator=(const IndexChange&) = delete;

  void finish();

 private:
  std::vector<Order*> orders_;
};

}  // namespace rt::db
