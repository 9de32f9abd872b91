/*
 * Makes the invoice printing routines callable by name through the expression registry. The
 * lambdas unpack arguments by position, or for BUCHST take a print value, call the C++ function
 * and hand back its result, if it has one.
 */
#include <vector>

#include "dialogs/window_value.h"
#include "invoiceprint/internal/value_names.h"
#include "invoiceprint/invoiceprint.h"
#include "print/print_values.h"
#include "rt/expr/argument_reader.h"
#include "rt/expr/registry.h"

namespace invoiceprint {

namespace {

using Arguments = std::vector<rt::Value>;
using rt::expr::ArgumentReader;

// The editors pass their window; the text-mode invoicing passes none.
std::optional<QWidget*> editorOf(const ArgumentReader& read, std::size_t index) {
  // The difference between no argument and a given window matters: Rechdr2uni asks its questions
  // only when the optional holds a value.
  if (!read.given(index)) return std::nullopt;
  return dialogs::windowOf(read.at(index));
}

}  // namespace

void registerRoutines() {
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("Rechdruni", [](Arguments& a) -> rt::Value {
    const ArgumentReader read(a);
    Rechdruni(read.text(0), read.text(1), read.text(2), read.text(3), read.number(4, 1), editorOf(read, 6),
              read.logical(7));
    return {};
  });
  routines.add("Rechdr2uni", [](Arguments& a) -> rt::Value {
    const ArgumentReader read(a);
    // Positions 3 and 5 of the call are not read.
    Rechdr2uni(read.text(0), read.text(1), read.text(2), read.number(4, 1), editorOf(read, 6));
    return {};
  });
  routines.add("SCHECK", [](Arguments&) -> rt::Value {
    SCHECK();
    return {};
  });
  routines.add("Raten", [](Arguments& a) -> rt::Value {
    const ArgumentReader read(a);
    double first = 0;
    double others = 0;
    const double total = Raten(read.number(0), read.number(1), first, others);
    // Two further results go back through the argument list at positions 2 and 3, so a call with
    // two arguments has its list grown to four first.
    if (a.size() < 4) a.resize(4);
    a[2] = first;
    a[3] = others;
    return total;
  });
  routines.add("Z1214", [](Arguments& a) -> rt::Value { return Z1214(ArgumentReader(a).text(0)); });
  routines.add("BUCHST", [](Arguments&) -> rt::Value {
    print::setValue(var::code, BUCHST(print::textValue(var::zahl, "")));
    return {};
  });
}

}  // namespace invoiceprint
