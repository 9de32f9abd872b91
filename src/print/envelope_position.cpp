/*
 * Reads a row and a column from one settings field, copying its text before the table is closed.
 */
#include "print/envelope_position.h"

#include <string>

#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/opener.h"

namespace print {

EnvelopePosition envelopePosition(int area) {
  rt::db::select(area);
  tables::DBaufmachen("mwstdat", "", "S");
  const std::string f14 = rt::db::current().get("f14").text();
  rt::db::current().close();
  // substr() throws when it starts beyond the end, so a short field gives 0.
  const auto number = [&f14](std::size_t from) {
    return from < f14.size() ? rt::expr::val(f14.substr(from, 2)).value : 0.0;
  };
  return {number(0), number(3)};
}

}  // namespace print
