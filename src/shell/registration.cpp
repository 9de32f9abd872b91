#include "rt/console/keyboard.h"
#include "rt/expr/registry.h"
#include "shell/settings_sync.h"
#include "shell/shell.h"
#include "shell/start_dialog.h"
#include "shell/startup_exchange.h"

namespace shell {

namespace {

using rt::Value;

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
  add("AdMenu", AdMenu);
  add("AalMenu", AalMenu);
  add("AalnMenu", AalnMenu);
  add("AaluMenu", AaluMenu);
  add("AaludMenu", AaludMenu);
  add("DisplayLogo", DisplayLogo);
  add("syncSettings", syncSettings);
  add("startUpExchange", startUpExchange);
  rt::expr::routines().add("BoxMenu", boxMenu);
  rt::expr::routines().add("__SETFUNCTION", setFunction);
}

}  // namespace shell
