/*
 * Holds the one set of printers in force for the whole process and recognises port names. The
 * system's printers are made on first use, and a scope swaps others in and restores the previous
 * ones when it ends, so nested scopes must end in reverse order.
 */
#include "rt/printer/printers.h"

#include <cctype>
#include <utility>

#include "rt/core/collation.h"
#include "rt/core/value.h"
#include "rt/printer/system_printers.h"

namespace rt::printer {

namespace {

std::shared_ptr<Printers>& installed() {
  static std::shared_ptr<Printers> current = std::make_shared<SystemPrinters>();
  return current;
}

}  // namespace

Printers& printers() { return *installed(); }

PrintersScope::PrintersScope(std::shared_ptr<Printers> printers)
    : previous_(std::exchange(installed(), std::move(printers))) {}

PrintersScope::~PrintersScope() { installed() = std::move(previous_); }

std::optional<std::string> portName(std::string_view target) {
  std::string name = upper(trim(target));
  // The colon goes first, so "PRN:" is recognised as well.
  if (name.ends_with(':')) name.pop_back();
  if (name == "PRN") return "LPT1";
  if (name.size() == 4 && name.starts_with("LPT") && name[3] >= '1' && name[3] <= '9') return name;
  return std::nullopt;
}

}  // namespace rt::printer
