/*
 * Enters the table routines in the expression registry, so that menus and expressions can call
 * them by name. Each lambda takes its arguments by position, counted from 0, converts them to the
 * types the routine wants and wraps the result in a Value. The names are found only after
 * registerRoutines() has run.
 */
#include <string>
#include <vector>

#include "rt/core/value.h"
#include "rt/expr/argument_reader.h"
#include "rt/expr/registry.h"
#include "tables/tables.h"

namespace tables {

using rt::expr::procedure;

namespace {

using Arguments = std::vector<rt::Value>;
using rt::expr::ArgumentReader;

}  // namespace

void registerRoutines() {
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("hpar", procedure<hpar>);
  // DBaufmachen gives no result of its own, so the caller gets a fixed 0.
  routines.add("DBaufmachen", [](Arguments& a) {
    const ArgumentReader read(a);
    DBaufmachen(read.text(0), read.text(1), read.text(2));
    return rt::Value(0);
  });
  routines.add("Net_use", [](Arguments& a) {
    const ArgumentReader read(a);
    return rt::Value(Net_use(read.text(0), read.logical(1), read.number(2)));
  });
  routines.add("REC_LOCK", [](Arguments& a) { return rt::Value(REC_LOCK(ArgumentReader(a).number(0))); });
  routines.add("ADD_REC", [](Arguments& a) { return rt::Value(ADD_REC(ArgumentReader(a).number(0))); });
  // 1: the record was deleted at another station and is not locked.
  routines.add("Satzsperren", [](Arguments&) { return rt::Value(Satzsperren() ? 0 : 1); });
  routines.add("Satzentsperren", [](Arguments&) { return rt::Value(Satzentsperren()); });
  // This takes no arguments, but is a lambda rather than a procedure<> so that the caller gets a 0
  // back.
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
  routines.add("DATEI", procedure<DATEI>);
  routines.add("VDATEI", procedure<VDATEI>);
  // Called without an argument, ineux gets true.
  routines.add("ineux", [](Arguments& a) {
    ineux(ArgumentReader(a).logical(0, true));
    return rt::Value();
  });
  routines.add("ineuxc", procedure<ineuxc>);
  routines.add("KINEU", procedure<KINEU>);
  routines.add("LOEBUCH", procedure<LOEBUCH>);
  routines.add("LOETERM", procedure<LOETERM>);
  routines.add("REORG", procedure<REORG>);
  // The second argument is an array of field descriptions, each an array of name, type, length and
  // decimals, such as {"BB", "C", 3, 0}.
  routines.add("Erweiterung", [](Arguments& a) {
    const ArgumentReader read(a);
    Erweiterung(read.text(0), structureOf(read.array(1)));
    return rt::Value();
  });
  routines.add("ACompare", [](Arguments& a) {
    const ArgumentReader read(a);
    return rt::Value(ACompare(read.array(0), read.array(1)));
  });
}

}  // namespace tables
