#pragma once

#include <string>
#include <vector>

#include "rt/gui/panel_column.h"

class QWidget;

namespace invoices {

// The list of the article register (work area 6) to choose a line's article
// from, standing where the area stands. Enter, F10, a chosen row and the
// close box take the article the list stands on (none past the last one);
// Esc takes none: false. With `series`, F5 and F6 step through the invoice
// item series and show its article. The selected work area stays selected.
bool pickArticle(QWidget* owner, const std::vector<rt::gui::PanelColumn>& columns, bool series);

// Steps the invoice item series of work area 8 one line back (-1) or forward
// (+1) and gives its article: at the first line a step back stays there, past
// the last line there is no article.
std::string stepSeries(int direction);

// The article register in work area 6 stands on `number`, or past its last
// article when no number begins so.
void showArticle(const std::string& number);

}  // namespace invoices
