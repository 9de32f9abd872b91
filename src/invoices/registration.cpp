/*
 * Makes the invoice editors and their line handlers callable by name from expressions. Each entry
 * unpacks the argument list by position, calls the C++ routine and wraps its result; routines
 * whose result does not matter to the caller answer 0. The small readers at the top replace a
 * missing or wrongly typed argument by an empty value, so a call with too few arguments still goes
 * through.
 */
#include <vector>

#include "dialogs/window_value.h"
#include "invoices/cost_statement.h"
#include "invoices/invoice_editor.h"
#include "invoices/invoices.h"
#include "invoices/one_off_invoice.h"
#include "invoices/supplier_batch.h"
#include "rt/expr/registry.h"

namespace invoices {

namespace {

using Arguments = std::vector<rt::Value>;

// The fallback is static because a reference is returned: it has to outlive the call. It is shared
// by all calls and const, so it stays empty.
const rt::Value& argument(const Arguments& arguments, std::size_t index) {
  static const rt::Value none;
  return index < arguments.size() ? arguments[index] : none;
}

// A number in a text position gives an empty string; nothing is converted.
std::string text(const Arguments& arguments, std::size_t index) {
  const rt::Value& value = argument(arguments, index);
  return value.isText() ? value.text() : std::string();
}

// The line handlers get the edited line's values as one array in the first position; anything else
// there counts as an empty array.
rt::Array values(const Arguments& arguments) {
  const rt::Value& value = argument(arguments, 0);
  return value.isArray() ? value.elements() : rt::Array();
}

// A missing or non-logical flag counts as false.
bool flag(const Arguments& arguments, std::size_t index) {
  const rt::Value& value = argument(arguments, index);
  return value.isLogical() && value.logical();
}

}  // namespace

// The names are given in the spelling the callers use, some with a small first letter, and the
// argument positions belong to the contract with them.
void registerRoutines() {
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("Rech3Eingabe",
               [](Arguments& a) { return rt::Value(Rech3Eingabe(text(a, 0), dialogs::windowOf(argument(a, 1)))); });
  routines.add("Rech3Such", [](Arguments& a) {
    Rech3Such(text(a, 0), text(a, 1), dialogs::windowOf(argument(a, 2)), flag(a, 3));
    return rt::Value(0);
  });
  // Called with the values alone, the second argument counts as false, which means the article is
  // not taken as new.
  routines.add("Rech3Aend", [](Arguments& a) {
    Rech3Aend(values(a), flag(a, 1));
    return rt::Value(0);
  });
  routines.add("Rech3Entf", [](Arguments& a) { return rt::Value(Rech3Entf(values(a))); });
  routines.add("Rech3Einfg", [](Arguments&) {
    Rech3Einfg();
    return rt::Value(0);
  });

  routines.add("Rech4Eingabe",
               [](Arguments& a) { return rt::Value(Rech4Eingabe(text(a, 0), dialogs::windowOf(argument(a, 1)))); });
  // The first argument is passed over: the search text is read from position 1 and the window from
  // position 2.
  routines.add("rech4Such", [](Arguments& a) {
    rech4Such(text(a, 1), dialogs::windowOf(argument(a, 2)));
    return rt::Value(0);
  });
  routines.add("rech4Aend", [](Arguments& a) {
    rech4Aend(values(a));
    return rt::Value(0);
  });
  routines.add("rech4Entf", [](Arguments& a) { return rt::Value(rech4Entf(values(a))); });
  routines.add("rech4Einfg", [](Arguments&) { return rt::Value(0); });

  routines.add("Rech5Eingabe",
               [](Arguments& a) { return rt::Value(Rech5Eingabe(text(a, 0), dialogs::windowOf(argument(a, 1)))); });
  // Rech5Such reports whether an article was picked, but that result is dropped here; the call
  // answers 0 either way.
  routines.add("Rech5Such", [](Arguments& a) {
    Rech5Such(text(a, 0), text(a, 1), dialogs::windowOf(argument(a, 2)), flag(a, 3));
    return rt::Value(0);
  });
  routines.add("Rech5Aend", [](Arguments& a) {
    Rech5Aend(values(a), flag(a, 1));
    return rt::Value(0);
  });
  routines.add("Rech5Entf", [](Arguments& a) { return rt::Value(Rech5Entf(values(a))); });
  routines.add("Rech5Einfg", [](Arguments&) {
    Rech5Einfg();
    return rt::Value(0);
  });

  // There is no order number to pass, so the window comes first here.
  routines.add("StapelEingabe",
               [](Arguments& a) { return rt::Value(StapelEingabe(dialogs::windowOf(argument(a, 0)))); });
  routines.add("StapAend", [](Arguments& a) {
    StapAend(values(a));
    return rt::Value(0);
  });
  routines.add("StapEntf", [](Arguments& a) { return rt::Value(StapEntf(values(a))); });
  // The batch layout names this as its insert handler; it has no work to do and answers 0.
  routines.add("StapEinfg", [](Arguments&) { return rt::Value(0); });
  routines.add("StapArtSuch", [](Arguments& a) {
    StapArtSuch(text(a, 0), dialogs::windowOf(argument(a, 1)));
    return rt::Value(0);
  });
  routines.add("StapAufSuch", [](Arguments& a) {
    StapAufSuch(text(a, 0), dialogs::windowOf(argument(a, 1)));
    return rt::Value(0);
  });
}

}  // namespace invoices
