/*
 * Looks up a case field by name on each call, caching nothing.
 */
#include "letters/case_record.h"

#include "rt/db/workareas.h"
#include "tables/work_areas.h"

namespace letters {

std::string caseText(std::string_view field) { return rt::db::area(tables::kCaseArea).get(field).text(); }

}  // namespace letters
