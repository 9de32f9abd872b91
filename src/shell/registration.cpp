/*
 * Makes the shell's routines callable by name through the routine registry. Small adapters turn a
 * list of values into typed arguments and the result back into a value; the add overloads do this
 * for the plain signatures, while BoxMenu, __SETFUNCTION and AbsolutePos have adapters of their
 * own. registerRoutines has to run before a lookup by name can find any of them.
 */
#include "dialogs/dialogs.h"
#include "rt/console/keyboard.h"
#include "rt/expr/argument_reader.h"
#include "rt/expr/registry.h"
#include "rt/gui/geometry.h"
#include "shell/shell.h"
#include "shell/start_banner.h"

namespace shell {

namespace {

using rt::Value;
using rt::expr::ArgumentReader;

// Routines of the start-up that nothing calls; each answers false.
constexpr std::string_view kPlaceholders[] = {
    "MagicHelpLabel", "ClickCalc",  "ClickDate",   "Komplement", "BMPManip",         "ConvToAnsiCPAK", "ConvToOEMCPAK",
    "BDVideo",        "OrtOhnePLZ", "DruckerWahl", "CTLPreview", "Vorschau_Ausgabe", "DirWahl",        "FileWahl",
    "ImageView",      "Manipulate", "ProgressBar", "MComboBox",  "WIN_CLIP_FILE"};

// A line list that is no list of texts is refused like an overlong one.
Value boxMenu(std::vector<Value>& arguments) {
  const ArgumentReader read(arguments);
  std::vector<std::string> lines;
  for (const Value& line : read.array(0)) {
    if (!line.isText()) return {};
    lines.push_back(line.text());
  }
  // Argument 0 holds the lines, so the box settings start at 1; each may be left out.
  MenuBox box{read.optionalCount(1), read.optionalCount(2), read.optionalCount(3), read.optionalCount(4),
              read.optionalText(5),  read.optionalCount(6), read.optionalText(7),  read.optionalText(8)};
  // Leaving without a choice gives nil, which a caller can tell from any line number.
  std::optional<int> chosen = BoxMenu(lines, box);
  return chosen ? Value(*chosen) : Value();
}

// {x, y} of a window part from the desktop's lower-left corner; nothing for no part.
Value absolutePos(std::vector<Value>& arguments) {
  QWidget* part = dialogs::windowOf(ArgumentReader(arguments).at(0));
  if (part == nullptr) return {};
  const rt::gui::Pos at = rt::gui::desktopPosition(*part);
  return Value::array({at.x, at.y});
}

Value setFunction(std::vector<Value>& arguments) {
  const ArgumentReader read(arguments);
  // Without a key number nothing is bound and the answer is nil.
  const std::optional<int> key = read.optionalCount(0);
  if (!key) return {};
  return rt::console::setFunctionKey(*key, read.text(1));
}

// The compiler picks the overload by the routine's signature. This one ignores the arguments and
// answers nil.
void add(std::string_view name, void (*routine)()) {
  rt::expr::routines().add(name, [routine](std::vector<Value>&) {
    routine();
    return Value();
  });
}

void add(std::string_view name, std::string (*routine)()) {
  rt::expr::routines().add(name, [routine](std::vector<Value>&) { return Value(routine()); });
}

// For routines that turn one text into another, such as EntKey; only the first argument is read.
void add(std::string_view name, std::string (*routine)(std::string_view)) {
  rt::expr::routines().add(
      name, [routine](std::vector<Value>& arguments) { return Value(routine(ArgumentReader(arguments).text(0))); });
}

}  // namespace

void registerRoutines() {
  add("MAIN", MAIN);
  add("EngineSetup", EngineSetup);
  add("EUROV", EUROV);
  add("VerKey", VerKey);
  add("EntKey", EntKey);
  add("CODEWOR2", CODEWOR2);
  add("MWST", MWST);
  add("MENUF", MENUF);
  add("F9", F9);
  add("TEMENUF", TEMENUF);
  add("SOMENUF", SOMENUF);
  add("BEMENUF", BEMENUF);
  add("PC_konfigurieren", PC_konfigurieren);
  add("AdMenu", AdMenu);
  add("AalMenu", AalMenu);
  add("AalnMenu", AalnMenu);
  add("AaluMenu", AaluMenu);
  add("AaludMenu", AaludMenu);
  add("EROFF", EROFF);
  add("STANDARD", STANDARD);
  add("FirmaImRahmen", firmFrameName);
  rt::expr::routines().add("BoxMenu", boxMenu);
  rt::expr::routines().add("__SETFUNCTION", setFunction);
  rt::expr::routines().add("AbsolutePos", absolutePos);
  // Being registered, these names pass chosenIsBuiltIn, so choosing one shows no message; the
  // caller just gets false.
  for (std::string_view name : kPlaceholders)
    rt::expr::routines().add(name, [](std::vector<Value>&) { return Value(false); });
}

}  // namespace shell
