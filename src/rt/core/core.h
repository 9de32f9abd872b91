#pragma once

// The run-time core: values, dates, named values, code pages, collation, errors, the clock,
// work spread over threads, names and addresses joined from their parts.
#include "rt/core/busy.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/date.h"
#include "rt/core/error.h"
#include "rt/core/joined_parts.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/core/together.h"
#include "rt/core/value.h"
