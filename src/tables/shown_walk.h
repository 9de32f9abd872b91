#pragma once

#include <functional>

#include "rt/db/workarea.h"

namespace tables {

// Every record of `area` in its order, from the first to the end, while a
// progress line counts them out of the table's records.
void walkShown(rt::db::WorkArea& area, const std::function<void()>& visit);

}  // namespace tables
