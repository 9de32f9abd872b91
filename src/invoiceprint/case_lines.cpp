/*
 * Calls a visitor on the records of one case that pass a test, with the work area standing on the
 * record visited.
 */
#include "invoiceprint/internal/case_lines.h"

#include <string>

#include "rt/db/notices.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/work_areas.h"

namespace invoiceprint {

void visitCaseLines(int area, std::string_view cAuf, const std::function<void()>& visit, const LineTest& taken) {
  rt::db::WorkArea& lines = rt::db::area(area);
  const double number = rt::expr::val(cAuf).value;
  const auto ofCase = [number](const rt::db::WorkArea& line) { return line.get("auftrnr").num() == number; };
  const LineTest& test = taken ? taken : LineTest(ofCase);
  // The scratch area is walked whole and the test alone decides, so a caller's own test must check
  // the case number itself. Elsewhere the walk ends at the first other number.
  if (area == tables::kScratchLineArea) {
    lines.walk([&] {
      if (test(lines)) visit();
    });
    return;
  }
  const rt::db::NoticePause quiet(area);
  static_cast<void>(lines.seek(rt::Value(std::string(cAuf))));
  for (; !lines.eof() && ofCase(lines); lines.skip())
    if (test(lines)) visit();
}

}  // namespace invoiceprint
