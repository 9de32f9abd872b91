#pragma once

// The table layer: dBASE tables with memo files, index files, fixed-width and
// comma-delimited text tables, numbered work areas, shared and exclusive opens,
// record and file locks, the notices of a work area to its observers, the
// guard that leaves the work areas as a routine found them, the base an
// editor writes its edit back against, and the store of several records that
// is whole or not at all.
#include "rt/db/areas_guard.h"
#include "rt/db/check.h"
#include "rt/db/edit_base.h"
#include "rt/db/expression.h"
#include "rt/db/field.h"
#include "rt/db/notices.h"
#include "rt/db/record_lock.h"
#include "rt/db/settings.h"
#include "rt/db/tablefiles.h"
#include "rt/db/transaction.h"
#include "rt/db/workarea.h"
#include "rt/db/workareas.h"
