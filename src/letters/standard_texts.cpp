#include <string>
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

constexpr int kQuestionRow = 20;
constexpr int kLabelColumn = 5;
constexpr int kValueColumn = 25;
constexpr std::size_t kValueWidth = rt::console::kLastColumn - kValueColumn;
const std::string kNoLabel(20, ' ');

const std::vector<EntryLine>& invoiceTexts() {
  static const std::vector<EntryLine> lines = {
      {10, "Rechnungs-Text      ", "rtext1"},
      {11, kNoLabel, "rtext2"},
      {12, kNoLabel, "rtext3"},
      {13, kNoLabel, "rtext4"},
      {14, kNoLabel, "rtext5"},
      {15, kNoLabel, "rtext6"},
      {16, kNoLabel, "rtext7"},
      {17, kNoLabel, "rtext8"},
      {18, kNoLabel, "rtext9"},
  };
  return lines;
}

const std::vector<EntryLine>& statementTexts() {
  static const std::vector<EntryLine> lines = {
      {10, "Rechnungs-Text 1    ", "retxt1"},
      {11, "               2    ", "retxt2"},
      {12, "Zahlungs-Text       ", "zatxt1"},
      {13, kNoLabel, "zatxt2"},
      {14, kNoLabel, "zatxt3"},
      {15, kNoLabel, "zatxt4"},
      {16, kNoLabel, "zatxt5"},
      {17, "Gutschrifts-Text    ", "gutxt1"},
      {18, kNoLabel, "gutxt2"},
  };
  return lines;
}

// A value stops before the frame's right edge, which a field that was edited
// there covered: it is drawn again.
void showPage(const std::vector<EntryLine>& page, rt::db::WorkArea& texts) {
  for (const EntryLine& line : page) {
    print::Sage(line.row, kLabelColumn, line.label);
    print::Sage(line.row, kValueColumn, texts.get(line.field).text().substr(0, kValueWidth));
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
