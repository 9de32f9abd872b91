#include "dialogs/dialogs.h"
#include "rt/console/keyboard.h"
#include "rt/expr/registry.h"
#include "rt/gui/geometry.h"
#include "shell/settings_sync.h"
#include "shell/shell.h"
#include "shell/start_banner.h"
#include "shell/start_dialog.h"
#include "shell/startup_exchange.h"

namespace shell {

namespace {

using rt::Value;

// Routines of the start-up that nothing calls; each answers false.
constexpr std::string_view kPlaceholders[] = {
    "MagicHelpLabel", "ClickCalc",  "ClickDate",   "Komplement", "BMPManip",         "ConvToAnsiCPAK", "ConvToOEMCPAK",
    "BDVideo",        "OrtOhnePLZ", "DruckerWahl", "CTLPreview", "Vorschau_Ausgabe", "DirWahl",        "FileWahl",
    "ImageView",      "Manipulate", "ProgressBar", "MComboBox",  "WIN_CLIP_FILE"};

std::optional<int> optionalNumber(const std::vector<Value>& arguments, std::size_t index) {
  if (index >= arguments.size() || !arguments[index].isNumber()) return std::nullopt;
  return static_cast<int>(arguments[index].num());
}

std::optional<std::string> optionalText(const std::vector<Value>& arguments, std::size_t index) {
  if (index >= arguments.size() || !arguments[index].isText()) return std::nullopt;
  return arguments[index].text();
}

// A line list that is no list of texts is refused like an overlong one.
Value boxMenu(std::vector<Value>& arguments) {
  if (arguments.empty() || !arguments[0].isArray()) return {};
  std::vector<std::string> lines;
  for (const Value& line : arguments[0].elements()) {
    if (!line.isText()) return {};
    lines.push_back(line.text());
  }
  MenuBox box{optionalNumber(arguments, 1), optionalNumber(arguments, 2), optionalNumber(arguments, 3),
              optionalNumber(arguments, 4), optionalText(arguments, 5),   optionalNumber(arguments, 6),
              optionalText(arguments, 7),   optionalText(arguments, 8)};
  std::optional<int> chosen = BoxMenu(lines, box);
  return chosen ? Value(*chosen) : Value();
}

// {x, y} of a window part from the desktop's lower-left corner; nothing for no part.
Value absolutePos(std::vector<Value>& arguments) {
  QWidget* part = arguments.empty() ? nullptr : dialogs::windowOf(arguments[0]);
  if (part == nullptr) return {};
  const rt::gui::Pos at = rt::gui::desktopPosition(*part);
  return Value::array({at.x, at.y});
}

Value setFunction(std::vector<Value>& arguments) {
  const std::optional<int> key = optionalNumber(arguments, 0);
  if (!key) return {};
  return rt::console::setFunctionKey(*key, optionalText(arguments, 1).value_or(""));
}

void add(std::string_view name, void (*routine)()) {
  rt::expr::routines().add(name, [routine](std::vector<Value>&) {
    routine();
    return Value();
  });
}

void add(std::string_view name, std::string (*routine)()) {
  rt::expr::routines().add(name, [routine](std::vector<Value>&) { return Value(routine()); });
}

void add(std::string_view name, void (*routine)(std::string_view)) {
  rt::expr::routines().add(name, [routine](std::vector<Value>& arguments) {
    routine(optionalText(arguments, 0).value_or(""));
    return Value();
  });
}

void add(std::string_view name, std::string (*routine)(std::string_view)) {
  rt::expr::routines().add(name, [routine](std::vector<Value>& arguments) {
    return Value(routine(optionalText(arguments, 0).value_or("")));
  });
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
  add("DisplayLogo", DisplayLogo);
  add("syncSettings", syncSettings);
  add("startUpExchange", startUpExchange);
  add("EROFF", EROFF);
  add("STANDARD", STANDARD);
  rt::expr::routines().add("BoxMenu", boxMenu);
  rt::expr::routines().add("__SETFUNCTION", setFunction);
  rt::expr::routines().add("AbsolutePos", absolutePos);
  for (std::string_view name : kPlaceholders)
    rt::expr::routines().add(name, [](std::vector<Value>&) { return Value(false); });
}

}  // namespace shell
