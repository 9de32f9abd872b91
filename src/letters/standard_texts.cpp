#include <string>
#include <utility>
#include <vector>

#include "caseops/screen_lines.h"
#include "letters/letters.h"
#include "print/print_state.h"
#include "print/screen_questions.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"

namespace letters {

namespace {

using namespace rt::literals;
using print::EntryLine;

constexpr int kFirstRow = 5;
constexpr int kQuestionRow = 20;
constexpr int kLabelColumn = 5;

// The texts are up to 70 characters wide: those that would not fit beside
// their caption stand on rows of their own below it, from column 6, so that
// each stands whole inside the frame. Every label ends in a blank, which the
// entry field takes over.
EntryLine caption(int row, std::string label) { return {row, std::move(label) + " ", ""}; }
EntryLine text(int row, std::string field) { return {row, " ", std::move(field)}; }

const std::vector<EntryLine>& invoiceTexts() {
  static const std::vector<EntryLine> lines = {
      caption(9, "Rechnungs-Text"), text(10, "rtext1"), text(11, "rtext2"), text(12, "rtext3"), text(13, "rtext4"),
      text(14, "rtext5"),           text(15, "rtext6"), text(16, "rtext7"), text(17, "rtext8"), text(18, "rtext9"),
  };
  return lines;
}

const std::vector<EntryLine>& statementTexts() {
  static const std::vector<EntryLine> lines = {
      {6, "Rechnungs-Text 1    ", "retxt1"},
      {7, "               2    ", "retxt2"},
      caption(8, "Zahlungs-Text"),
      text(9, "zatxt1"),
      text(10, "zatxt2"),
      text(11, "zatxt3"),
      text(12, "zatxt4"),
      text(13, "zatxt5"),
      caption(14, "Gutschrifts-Text"),
      text(15, "gutxt1"),
      text(16, "gutxt2"),
  };
  return lines;
}

// A value stops before the frame's right edge, which a field that was edited
// there covered: it is drawn again.
void showPage(const std::vector<EntryLine>& page, rt::db::WorkArea& texts) {
  // The pages place their rows differently: nothing of the other may stay.
  rt::console::console().clear(kFirstRow, 1, kQuestionRow - 1, rt::console::kLastColumn - 1);
  for (const EntryLine& line : page) {
    print::Sage(line.row, kLabelColumn, line.label);
    const int column = kLabelColumn + static_cast<int>(line.label.size());
    if (!line.field.empty())
      print::Sage(line.row, column,
                  texts.get(line.field).text().substr(0, static_cast<std::size_t>(rt::console::kLastColumn - column)));
    print::Sage(line.row, rt::console::kLastColumn, std::string("║"_cp850));
  }
}

bool wantsChange() {
  return print::askUntil(kQuestionRow, kLabelColumn, "Sollen die Texte geändert werden ?"_cp850, "jn") == 'j';
}

// The page's fields until the user confirms them; each value is in the
// record as soon as its field is left, so "n" only opens the fields again.
void editUntilConfirmed(const std::vector<EntryLine>& page, rt::db::WorkArea& texts) {
  std::vector<EntryLine> entries = page;
  for (EntryLine& line : entries) line.label.pop_back();
  do {
    print::addEntryLines(entries, texts);
    rt::console::console().read();
    showPage(page, texts);
  } while (print::askConfirmation(kQuestionRow, "jn") == 'n');
}

}  // namespace

void Freitext() {
  tables::DBaufmachen("vektexte", "", "E");
  rt::db::WorkArea& texts = rt::db::current();
  // The invoice prints expect the one record; an empty table gets it here.
  if (texts.eof()) tables::Satzappend();
  caseops::screenHead("S.T  ", "Freie Texte");
  showPage(invoiceTexts(), texts);
  const bool firstPageEdited = wantsChange();
  if (firstPageEdited) editUntilConfirmed(invoiceTexts(), texts);
  showPage(statementTexts(), texts);
  if (firstPageEdited || wantsChange()) editUntilConfirmed(statementTexts(), texts);
  print::endScreen();
}

}  // namespace letters
