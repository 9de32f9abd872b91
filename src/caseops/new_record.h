#pragma once

#include <string>

#include "rt/core/value.h"
#include "rt/db/workarea.h"
#include "tables/whole_store.h"

namespace caseops {

// A new record of work area 1 under the case number `key` names, appended and
// locked, its image before the number was written in `image`. False when
// another station took the number meanwhile: the record is removed then and
// work area 1 stands on `shown`.
bool appendCase(const std::string& key, rt::db::RecNo shown, rt::Value& image);

// A copy of the case `shown` with its insurance and order lines under the
// number `key` names, locked and current, stored whole; false as appendCase,
// or when the store was taken back, which `tell` has told.
bool copyCase(const std::string& key, rt::db::RecNo shown, rt::Value& image, const tables::Tell& tell = {});

}  // namespace caseops
