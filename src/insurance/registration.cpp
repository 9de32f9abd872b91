/*
 * Makes the insurance routines callable by name from expressions. Each entry unpacks its arguments
 * by position, calls the C++ routine and wraps the result in an rt::Value; routines without a
 * result of their own mostly answer 0. Handlers that work on a panel's values go through
 * withValues, which passes on the caller's array itself. registerRoutines has to run before an
 * expression uses one of these names.
 */
#include <vector>

#include "dialogs/window_value.h"
#include "insurance/insurance.h"
#include "insurance/internal/claims.h"
#include "insurance/internal/payment_batch.h"
#include "rt/expr/argument_reader.h"
#include "rt/expr/registry.h"

namespace insurance {

namespace {

using Arguments = std::vector<rt::Value>;

// The window comes from the argument at `index`, counted from 0; its place differs between
// routines.
QWidget* window(const Arguments& arguments, std::size_t index) {
  return dialogs::windowOf(rt::expr::ArgumentReader(arguments).at(index));
}

// A handler's value array, changed in place for the panel to see.
template <class Handler>
rt::Value withValues(Arguments& arguments, Handler handler) {
  // The elements are handed on by reference, so what the handler writes into them reaches the
  // caller's array.
  if (!arguments.empty() && arguments.front().isArray()) return handler(arguments.front().elements());
  // Without an array in front the handler works on a local one, and its changes end with the call.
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
  // Unlike the insert and change handlers above, this one passes the routine's own answer back.
  routines.add("VersEntf", [](Arguments& a) {
    return withValues(a, [](rt::Array& values) { return rt::Value(VersEntf(values)); });
  });
  routines.add("VERS4", [](Arguments&) {
    VERS4();
    return rt::Value();
  });
  routines.add("StapelVEingabe", [](Arguments& a) { return rt::Value(StapelVEingabe(window(a, 0))); });
  routines.add("StapVersSuch", [](Arguments& a) {
    const rt::expr::ArgumentReader read(a);
    // The third argument is a count and may be left out, in which case 1 is used.
    StapVersSuch(read.text(0), window(a, 1), read.count(2, 1));
    return rt::Value(0);
  });
  // Answers 0 and leaves its arguments untouched.
  routines.add("StapVEinfg", [](Arguments&) { return rt::Value(0); });
  routines.add("StapVAend", [](Arguments& a) {
    return withValues(a, [](rt::Array& values) {
      StapVAend(values);
      return rt::Value(0);
    });
  });
  routines.add("StapVEntf", [](Arguments& a) {
    return withValues(a, [](rt::Array& values) { return rt::Value(StapVEntf(values)); });
  });
  routines.add("AdressEingabe", [](Arguments& a) { return rt::Value(AdressEingabe(window(a, 0))); });
  routines.add("AdressSuch", [](Arguments& a) {
    AdressSuch(rt::expr::ArgumentReader(a).text(0));
    return rt::Value(0);
  });
  routines.add("AdressEinfg", [](Arguments& a) {
    return withValues(a, [](rt::Array& values) { return rt::Value(AdressEinfg(values)); });
  });
  routines.add("AdressAend", [](Arguments& a) {
    return withValues(a, [](rt::Array& values) {
      AdressAend(values);
      return rt::Value(0);
    });
  });
  routines.add("AdressEntf", [](Arguments& a) {
    return withValues(a, [](rt::Array& values) { return rt::Value(AdressEntf(values)); });
  });
  for (const char* name : {"AdressBrief", "AdressKuvert"}) {
    // Compares the text, not the pointer. The flag is captured by value because the handler is
    // called long after the loop has ended.
    const bool letter = std::string_view(name) == "AdressBrief";
    routines.add(name, [letter](Arguments& a) {
      const rt::expr::ArgumentReader read(a);
      // Both routines take the same four texts, so one handler can serve either name.
      const auto print = letter ? AdressBrief : AdressKuvert;
      return rt::Value(print(read.text(0), read.text(1), read.text(2), read.text(3)));
    });
  }
}

}  // namespace insurance
