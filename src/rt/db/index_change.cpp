#include "rt/db/internal/index_change.h"

#include <algorithm>

#include "rt/core/error.h"
#include "rt/db/internal/journal.h"

namespace rt::db {

IndexChange::IndexChange(std::vector<Order*> orders) {
  // In the order of the files themselves, whatever order a station opened
  // them in: two stations never each hold a lock the other waits for.
  std::sort(orders.begin(), orders.end(),
            [](Order* a, Order* b) { return a->file().identity() < b->file().identity(); });
  try {
    for (Order* order : orders) {
      order->beginChange();
      orders_.push_back(order);
    }
  } catch (...) {
    // Nothing was changed yet.
    finish();
    throw;
  }
}

IndexChange::~IndexChange() {
  for (Order* order : orders_) {
    try {
      order->file().endChange(false);
    } catch (const Error&) {
    }
  }
}

void IndexChange::finish() {
  const bool inStore = Journal::running() != nullptr;
  for (Order* order : orders_) {
    if (inStore)
      order->file().holdForStore();
    else
      order->file().endChange(true);
  }
  orders_.clear();
}

}  // namespace rt::db
