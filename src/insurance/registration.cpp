#include <vector>

#include "dialogs/window_value.h"
#include "insurance/insurance.h"
#include "insurance/internal/claims.h"
#include "rt/expr/argument_reader.h"
#include "rt/expr/registry.h"

namespace insurance {

namespace {

using Arguments = std::vector<rt::Value>;

QWidget* window(const Arguments& arguments, std::size_t index) {
  return dialogs::windowOf(rt::expr::ArgumentReader(arguments).at(index));
}

// A handler's value array, changed in place for the panel to see.
template <class Handler>
rt::Value withValues(Arguments& arguments, Handler handler) {
  if (!arguments.empty() && arguments.front().isArray()) return handler(arguments.front().elements());
  rt::Array none = rt::expr::ArgumentReader(arguments).array(0);
  return handler(none);
}

}  // namespace

void registerRoutines() {
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("VersEingabe",
               [](Arguments& a) { return rt::Value(VersEingabe(rt::expr::ArgumentReader(a).text(0), window(a, 1))); });
  routines.add("VersSuch", [](Arguments& a) {
    VersSuch(rt::expr::ArgumentReader(a).text(0), window(a, 1));
    return rt::Value(0);
  });
  routines.add("VersEinfg", [](Arguments& a) {
    return withValues(a, [](rt::Array& values) {
      VersEinfg(values);
      return rt::Value(0);
    });
  });
  routines.add("VersAend", [](Arguments& a) {
    // A text as second argument: the enclosures follow the address's group.
    const bool byGroup = a.size() > 1 && a[1].isText();
    return withValues(a, [byGroup](rt::Array& values) {
      VersAend(values, byGroup);
      return rt::Value(0);
    });
  });
  routines.add("VersEntf", [](Arguments& a) {
    return withValues(a, [](rt::Array& values) { return rt::Value(VersEntf(values)); });
  });
}

}  // namespace insurance
