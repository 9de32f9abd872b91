#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/db/workarea.h"
#include "rt/gui/panel_column.h"
#include "tables/work_areas.h"

class QWidget;

namespace invoices {

// A window with the list of a table to choose a record from, standing where
// the table's work area stands. Position, colour and list height in the
// 800 x 600 layout.
struct ListPicker {
  // The window's object name.
  const char* name = "articlePicker";
  int area = tables::kArticleArea;
  // CP850.
  std::string title;
  std::vector<rt::gui::PanelColumn> columns;
  int top = 30;
  int colour = 12;
  // Per cent of the window's height.
  int listHeight = 100;
  // F5 and F6 step through the invoice item series and show its article.
  bool series = false;
  // Shown on F1 when given: a help text of the data directory.
  std::string helpFile;
};

// The title of the article pickers.
std::string articlePickerTitle();
// The pickers' column of the article's text, wherever the article keeps it.
rt::gui::PanelColumn articleTextColumn(const char* heading, int width);

// Enter, F10, a chosen row and the close box take the record the list stands
// on (none past the last one); Esc takes none: false. The selected work area
// stays selected.
bool pickFromList(QWidget* owner, const ListPicker& picker);

// Steps the invoice item series of work area 8 one line back (-1) or forward
// (+1) and gives its article: at the first line a step back stays there, past
// the last line there is no article.
std::string stepSeries(int direction);

// The article register in work area 6 stands on `number`, or past its last
// article when no number begins so.
void showArticle(const std::string& number);

// A typed article number the register lacks, which the clerk left the
// picker on without taking an article, and the scratch line it was typed in.
struct DeclinedNumber {
  rt::db::RecNo line = 0;
  std::string number;

  bool operator==(const DeclinedNumber&) const = default;
};

// A change handler's typed `number` that the register lacks, on the current
// line of the scratch table: `pick` opens the picker on the next article and
// says whether it filled the line. Left without an article, the line stays as
// it was and a Data error of `routine` tells the clerk which line to mend,
// what was typed staying in the fields. The picker opens again for the same
// number in the same line only when the clerk asks for it with Enter in the
// number field (`asked`): every other way of storing the line (F7, F10, the
// print, another row) is told so at once, so that no one is sent round the
// same box.
void pickForUnknownNumber(std::string_view routine, const std::string& number, bool asked, DeclinedNumber& declined,
                          const std::function<bool()>& pick);

// The article register stands on the article of exactly this number (trailing
// blanks aside): true. Otherwise false, and it stands past its last article,
// where every field reads blank.
bool findArticle(const std::string& number);
// The same by the nearest match: when false, the register stands on the next
// article in number order, or past the last one.
bool findNearestArticle(const std::string& number);

}  // namespace invoices
