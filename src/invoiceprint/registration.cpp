#include <vector>

#include "invoiceprint/internal/value_names.h"
#include "invoiceprint/invoiceprint.h"
#include "print/print_values.h"
#include "rt/expr/argument_reader.h"
#include "rt/expr/registry.h"

namespace invoiceprint {

namespace {

using Arguments = std::vector<rt::Value>;
using rt::expr::ArgumentReader;

}  // namespace

void registerRoutines() {
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("Z1214", [](Arguments& a) -> rt::Value { return Z1214(ArgumentReader(a).text(0)); });
  routines.add("BUCHST", [](Arguments&) -> rt::Value {
    print::setValue(var::code, BUCHST(print::textValue(var::zahl, "")));
    return {};
  });
}

}  // namespace invoiceprint
