/*
 * Fills in the column descriptions of browses and edit panels, for a fixed field or for one chosen
 * by a setting.
 */
#include "registers/internal/columns.h"

namespace registers {

rt::gui::PanelColumn column(const char* field, int width, std::string_view heading, std::string_view prompt) {
  rt::gui::PanelColumn column;
  column.field = field;
  column.width = width;
  column.heading = std::string(heading);
  column.prompt = std::string(prompt);
  return column;
}

rt::gui::PanelColumn money(const char* variable, int width, std::string_view heading) {
  rt::gui::PanelColumn column;
  // The field itself stays unset, since its name comes from the variable.
  column.fieldVariable = variable;
  column.width = width;
  column.heading = std::string(heading);
  return column;
}

}  // namespace registers
