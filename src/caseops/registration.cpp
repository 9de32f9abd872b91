/*
 * Enters the case routines by name in the expression registry, each behind an adapter that turns a
 * list of untyped values into the typed parameters of the C++ function. The adapters read
 * arguments by position, and a missing text or number becomes an empty text or 0 instead of an
 * error. Where a routine changes an argument, the adapter works on a local copy and writes it back
 * into the list after the call.
 */
#include <QWidget>

#include "caseops/caseops.h"
#include "dialogs/window_value.h"
#include "rt/expr/registry.h"

namespace caseops {

using rt::expr::procedure;

namespace {

using rt::Value;
using Arguments = std::vector<Value>;

// The nil is static so that the returned reference outlives the call. A reference into the list
// itself holds only until handBack resizes that list.
const Value& argument(const Arguments& arguments, std::size_t position) {
  static const Value nil;
  return position < arguments.size() ? arguments[position] : nil;
}

std::string text(const Arguments& arguments, std::size_t position) {
  const Value& value = argument(arguments, position);
  return value.isText() ? value.text() : std::string();
}

// A fraction is cut off, not rounded: 3.9 gives 3.
int number(const Arguments& arguments, std::size_t position) {
  const Value& value = argument(arguments, position);
  return value.isNumber() ? static_cast<int>(value.num()) : 0;
}

QWidget* window(const Arguments& arguments, std::size_t position) {
  return dialogs::windowOf(argument(arguments, position));
}

// A value handed back through an argument the caller passed.
void handBack(Arguments& arguments, std::size_t position, Value value) {
  // A shorter list grows first, the gap filled with nil: position 1 in a list of one makes it two
  // long.
  if (arguments.size() <= position) arguments.resize(position + 1);
  arguments[position] = std::move(value);
}

// The function is a template parameter, so that each move gets a plain adapter of its own with
// nothing captured.
template <bool (*move)()>
Value navigation(Arguments&) {
  return Value(move());
}

}  // namespace

void registerRoutines() {
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("ZumAnfang", navigation<ZumAnfang>);
  routines.add("Zurueck", navigation<Zurueck>);
  routines.add("Vorwaerts", navigation<Vorwaerts>);
  routines.add("ZumEnde", navigation<ZumEnde>);
  routines.add("VorSkip", navigation<VorSkip>);
  routines.add("IsIndexUnique", [](Arguments& a) { return Value(IsIndexUnique(number(a, 0), argument(a, 1))); });
  routines.add("AppQuit", [](Arguments& a) {
    return Value(static_cast<double>(AppQuit(window(a, 0), argument(a, 1), argument(a, 2), text(a, 3))));
  });
  routines.add("Loeschen", [](Arguments& a) {
    Loeschen(window(a, 0), argument(a, 1).isNumber() ? argument(a, 1).num() : 0);
    return Value();
  });
  // argument() gives a const reference, so Suchen fills a copy, which then replaces the caller's
  // second argument.
  routines.add("Suchen", [](Arguments& a) {
    Value aData1 = argument(a, 1);
    Suchen(window(a, 0), aData1, number(a, 2), number(a, 3));
    handBack(a, 1, std::move(aData1));
    return Value();
  });
  routines.add("BestSuch", [](Arguments& a) { return Value(BestSuch(text(a, 0), text(a, 1), window(a, 2))); });
  // Two results: the image is returned, and the changed aData1 goes back through the second
  // argument.
  routines.add("NeuVB", [](Arguments& a) {
    Value aData1 = argument(a, 1);
    Value image = NeuVB(window(a, 0), aData1, number(a, 2), number(a, 3));
    handBack(a, 1, std::move(aData1));
    return image;
  });
  routines.add("ARBEGES", procedure<ARBEGES>);
  routines.add("LBEGES", procedure<LBEGES>);
  routines.add("H", procedure<H>);
  routines.add("H10", procedure<H10>);
  routines.add("VMENUF", procedure<VMENUF>);
  routines.add("VPRBEST", procedure<VPRBEST>);
  routines.add("VDRBEST", procedure<VDRBEST>);
  routines.add("VUEBER", procedure<VUEBER>);
  routines.add("Ehe", [](Arguments& a) { return Ehe(window(a, 0), argument(a, 1), number(a, 2), number(a, 3)); });
  // The dialog gets an empty array when the first argument is none, yet that argument itself is
  // what is returned.
  routines.add("Ehedialog", [](Arguments& a) {
    const Value& aEhe = argument(a, 0);
    Ehedialog(aEhe.isArray() ? aEhe.elements() : rt::Array(), text(a, 1), window(a, 2), number(a, 3), number(a, 4));
    return aEhe;
  });
  // Arguments 2 to 5 are the four address texts. They are handed back whether or not a choice was
  // made.
  routines.add("Krankenhaus", [](Arguments& a) {
    std::string address[4];
    for (std::size_t i = 0; i < 4; ++i) address[i] = text(a, 2 + i);
    const bool chosen = Krankenhaus(text(a, 0), window(a, 1), address[0], address[1], address[2], address[3]);
    for (std::size_t i = 0; i < 4; ++i) handBack(a, 2 + i, Value(address[i]));
    return Value(chosen);
  });
  routines.add("Ansprech", [](Arguments& a) { return Ansprech(argument(a, 1)); });
}

}  // namespace caseops
