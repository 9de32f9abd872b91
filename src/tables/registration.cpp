#include <string>
#include <vector>

#include "rt/core/value.h"
#include "rt/expr/registry.h"
#include "tables/tables.h"

namespace tables {

namespace {

using Arguments = std::vector<rt::Value>;

std::string textArgument(const Arguments& arguments, std::size_t position) {
  return position < arguments.size() && arguments[position].isText() ? arguments[position].text() : std::string();
}

double numberArgument(const Arguments& arguments, std::size_t position) {
  return position < arguments.size() && arguments[position].isNumber() ? arguments[position].num() : 0;
}

rt::Array arrayArgument(const Arguments& arguments, std::size_t position) {
  return position < arguments.size() && arguments[position].isArray() ? arguments[position].elements() : rt::Array();
}

// A routine without arguments whose result no caller reads.
template <void (*routine)()>
rt::Value plain(Arguments&) {
  routine();
  return {};
}

}  // namespace

void registerRoutines() {
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("hpar", plain<hpar>);
  routines.add("DBaufmachen", [](Arguments& a) {
    DBaufmachen(textArgument(a, 0), textArgument(a, 1), textArgument(a, 2));
    return rt::Value(0);
  });
  routines.add("Net_use", [](Arguments& a) {
    return rt::Value(
        Net_use(textArgument(a, 0), a.size() > 1 && a[1].isLogical() && a[1].logical(), numberArgument(a, 2)));
  });
  routines.add("REC_LOCK", [](Arguments& a) { return rt::Value(REC_LOCK(numberArgument(a, 0))); });
  routines.add("ADD_REC", [](Arguments& a) { return rt::Value(ADD_REC(numberArgument(a, 0))); });
  routines.add("Satzsperren", [](Arguments&) {
    Satzsperren();
    return rt::Value(0);
  });
  routines.add("Satzentsperren", [](Arguments&) { return rt::Value(Satzentsperren()); });
  routines.add("Satzappend", [](Arguments&) {
    Satzappend();
    return rt::Value(0);
  });
  routines.add("Satzdelete", [](Arguments&) {
    Satzdelete();
    return rt::Value(0);
  });
  routines.add("Satzrecall", [](Arguments&) {
    Satzrecall();
    return rt::Value(0);
  });
  routines.add("DATEI", plain<DATEI>);
  routines.add("VDATEI", plain<VDATEI>);
  routines.add("ineux", [](Arguments& a) {
    ineux(a.empty() || !a[0].isLogical() || a[0].logical());
    return rt::Value();
  });
  routines.add("ineuxc", plain<ineuxc>);
  routines.add("KINEU", plain<KINEU>);
  routines.add("LOEBUCH", plain<LOEBUCH>);
  routines.add("LOETERM", plain<LOETERM>);
  routines.add("REORG", plain<REORG>);
  routines.add("Erweiterung", [](Arguments& a) {
    Erweiterung(textArgument(a, 0), structureOf(arrayArgument(a, 1)));
    return rt::Value();
  });
  routines.add("ACompare", [](Arguments& a) { return rt::Value(ACompare(arrayArgument(a, 0), arrayArgument(a, 1))); });
}

}  // namespace tables
