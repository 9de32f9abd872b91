#include "rt/db/index_change.h"

#include "rt/core/error.h"

namespace rt::db {

IndexChange::IndexChange(std::vector<Order*> orders) {
  try {
    for (Order* order : orders) {
      order->file().beginChange();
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
  for (Order* order : orders_) order->file().endChange(true);
  orders_.clear();
}

}  // namespace rt::db
