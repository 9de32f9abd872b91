#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <QWidget>

#include "print/form_elements.h"
#include "print/print_testing.h"
#include "rt/gui/gui_testing.h"

namespace print::testing {

// One element of a form table, the fields in their order.
using Row = FormElement;

// A printed text as the form's row and column it was placed at.
struct Placed {
  int page;
  double row;
  double column;
  std::string font;
  std::string text;
};

// Equal in page, place and text; the font is asked apart.
bool operator==(const Placed &a, const Placed &b);
void PrintTo(const Placed &placed, std::ostream *out);

// A form print on the recording printer with dialogs offscreen: an 800 x 600
// desktop; drubef with a font record of "12.Courier New" in slot 1 and
// "10.Arial" in slot 2, rows 42 and columns 25 apart, offsets 100; the
// settings values of the totals (leading currency EUR, factor 2, full VAT 19 %,
// amounts in betrag); case 4711 in work area 1.
class FormPrintTest : public PrintTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void makeForm(std::string_view name, const std::vector<Row> &rows) const;
  // The order lines of case 4711 and of case 4712, open in work area 3 in
  // case-number order.
  void openLines(const std::vector<Fields> &lines) const;

  // Every text of every document with the row and column the form placed it at.
  std::vector<Placed> placed() const;
  std::vector<std::string> printedTexts() const;

  // Closes every field-correction window as it opens, taking its contents.
  void acceptCorrections(int windows);

  std::unique_ptr<rt::gui::testing::DialogScript> script_;
  std::unique_ptr<QWidget> owner_;
};

// The entry fields of the field-correction window, in order.
std::vector<std::string> entryTexts(QWidget &window);

}  // namespace print::testing
