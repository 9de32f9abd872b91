#pragma once

#include <string_view>

#include "rt/gui/panel_column.h"

namespace registers {

// A column of a field, for the browse and the edit panel.
rt::gui::PanelColumn column(const char* field, int width, std::string_view heading, std::string_view prompt = {});
// A money column: the settings value names the field of the leading currency.
rt::gui::PanelColumn money(const char* variable, int width, std::string_view heading);

}  // namespace registers
