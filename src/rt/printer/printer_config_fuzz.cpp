#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rt/core/error.h"
#include "rt/printer/font.h"
#include "rt/printer/printer_config.h"
#include "rt/printer/printers.h"

// The installation's printer configuration and the font names of the
// printer-command table are text written by hand: no line may upset them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  rt::printer::PrinterConfig config = rt::printer::parsePrinterConfig(text);
  for (const auto& [name, setting] : config.ports)
    if (!rt::printer::portName(name)) __builtin_trap();
  try {
    rt::printer::Font font = rt::printer::parseFont(text);
    if (font.family.empty() || font.points < 1) __builtin_trap();
  } catch (const rt::Error&) {
  }
  return 0;
}
