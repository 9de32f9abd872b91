/*
 * Connects the names that menus, panels and key handlers call by text with the C++ functions of
 * the registers. Each routine gets its arguments as one array of values; the small helpers above
 * the table pick out texts, windows and edit buffers and put up with arguments that are absent or
 * of another type. A routine without a result of its own answers 0.
 */
#include "dialogs/window_value.h"
#include "registers/internal/handlers.h"
#include "registers/registers.h"
#include "rt/expr/registry.h"

namespace registers {

using rt::expr::procedure;

namespace {

using rt::Value;
using Arguments = std::vector<Value>;

const Value& argument(const Arguments& arguments, std::size_t position) {
  // Static because a reference to it is returned: it has to outlive the call.
  static const Value nil;
  return position < arguments.size() ? arguments[position] : nil;
}

// An argument that is absent or not a text reads as the empty text.
std::string text(const Arguments& arguments, std::size_t position) {
  const Value& value = argument(arguments, position);
  return value.isText() ? value.text() : std::string();
}

QWidget* window(const Arguments& arguments, std::size_t position) {
  return dialogs::windowOf(argument(arguments, position));
}

// The edit buffer a panel hands its handler.
rt::Array& buffer(Arguments& arguments) {
  // Without an array in front the whole argument list becomes one empty array, so the reference
  // returned refers to an element that exists.
  if (arguments.empty() || !arguments[0].isArray()) arguments.assign(1, Value::array({}));
  return arguments[0].elements();
}

// The register is a template argument, so each instance is a plain function that the table can
// take.
template <bool (*run)(QWidget*)>
Value withOwner(Arguments& arguments) {
  return Value(run(window(arguments, 0)));
}

// For a new series line the work is done by SerieAend, which the register calls after adding as
// well.
Value nothingToDo(Arguments&) { return Value(0); }

}  // namespace

void registerRoutines() {
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("ArtikelEingabe", withOwner<ArtikelEingabe>);
  routines.add("ArtSuch", [](Arguments& a) {
    ArtSuch(text(a, 0));
    return Value(0);
  });
  routines.add("ArtEinfg", [](Arguments& a) { return Value(ArtEinfg(buffer(a))); });
  routines.add("ArtAend", [](Arguments& a) {
    ArtAend(buffer(a));
    return Value(0);
  });
  routines.add("ArtEntf", [](Arguments& a) { return Value(deleteHandler(buffer(a))); });

  routines.add("SerienEingabe", withOwner<SerienEingabe>);
  routines.add("SerieSuch", [](Arguments& a) {
    SerieSuch(text(a, 0), window(a, 1));
    return Value(0);
  });
  routines.add("SerieEinfg", nothingToDo);
  routines.add("SerieAend", [](Arguments& a) {
    SerieAend(buffer(a));
    return Value(0);
  });
  routines.add("SerieEntf", [](Arguments& a) { return Value(deleteHandler(buffer(a))); });

  routines.add("AuftrKontrolle", [](Arguments& a) { return Value(AuftrKontrolle(text(a, 0), window(a, 1))); });
  routines.add("KONTR", procedure<KONTR>);

  routines.add("TerminEingabe", withOwner<TerminEingabe>);
  routines.add("TermSuch", [](Arguments& a) {
    TermSuch(text(a, 0));
    return Value(0);
  });
  routines.add("TermEinfg", nothingToDo);
  routines.add("TermAend", nothingToDo);
  routines.add("TermEntf", [](Arguments& a) { return Value(deleteHandler(buffer(a))); });
  // Its argument true: called at start-up.
  routines.add("TERMINE", [](Arguments& a) {
    // Only a logical true counts as start-up; no argument, or one of another type, gives the
    // ordinary call.
    TERMINE(!a.empty() && a[0].isLogical() && a[0].logical());
    return Value(0);
  });
  routines.add("UEBTERM", procedure<UEBTERM>);
  routines.add("KASSEF", procedure<KASSEF>);
  routines.add("JAMENUF", procedure<JAMENUF>);
}

}  // namespace registers
