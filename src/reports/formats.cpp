#include "reports/internal/formats.h"

#include "rt/expr/conversions.h"

namespace reports {

std::string number(double value, int width, int decimals) { return rt::expr::str(rt::Number{value}, width, decimals); }

std::string amount(double value, int width) { return number(value, width, 2); }

}  // namespace reports
