#pragma once

// Table access and data upkeep: the catalogue of every table of the system,
// the opener and record helpers, the store of several records made whole,
// the standard table sets, the check runs, the structure extension, the
// purges, the keys that name one record each, the waits on other stations,
// the work areas of fixed use and a case's age at death.
#include "tables/article_key.h"
#include "tables/build_progress.h"
#include "tables/case_age.h"
#include "tables/catalogue.h"
#include "tables/check_runs.h"
#include "tables/extension.h"
#include "tables/key_claim.h"
#include "tables/opener.h"
#include "tables/purges.h"
#include "tables/shown_walk.h"
#include "tables/table_sets.h"
#include "tables/tracking_purge.h"
#include "tables/value_names.h"
#include "tables/waits.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"

namespace tables {

// Registers the routines of this folder under their system names, for the
// menus and stored expressions that call them by name.
void registerRoutines();

}  // namespace tables
