/*
 * Turns figures into text of a given width through print::figureText; amounts get two decimals.
 */
#include "reports/internal/formats.h"

#include "print/list_line.h"

namespace reports {

std::string number(double value, int width, int decimals) { return print::figureText(value, width, decimals); }

std::string amount(double value, int width) { return number(value, width, 2); }

}  // namespace reports
