#include <string>
#include <vector>

#include "caseform/caseform.h"
#include "dialogs/modal_dialog.h"
#include "invoiceprint/internal/case_record.h"
#include "invoiceprint/internal/page_rows.h"
#include "invoiceprint/internal/print_job.h"
#include "invoiceprint/internal/statement.h"
#include "invoiceprint/internal/text_lines.h"
#include "invoiceprint/internal/value_names.h"
#include "print/greeting.h"
#include "print/page_placement.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/gui/geometry.h"
#include "rt/os/listing.h"
#include "shell/firm.h"
#include "tables/opener.h"

namespace invoiceprint {

namespace {

using namespace rt::literals;
using print::Sage;

constexpr std::string_view kCoverLetterFile = "c:\\QIRA\\anschrei.ben";
constexpr int kLetterWidth = 75;
constexpr int kBodyRow = 26;
// The place and date end at this column.
constexpr int kPlaceEnd = 70;

void fixedBody() {
  static constexpr std::pair<int, std::string_view> kLines[] = {
      {26, "beiliegend übersenden wir Ihnen alle Originalbelege der"_cp850},
      {27, "Bestattungskosten und eine Information über unsere Sterbekasse."_cp850},
      {28, "Falls Sie sich über unsere Sterbekasse versichern wollen, "_cp850},
      {29, "rufen Sie uns bitte an."},
      {31, "Vielen Dank noch einmal für das uns entgegengebrachte Vertrauen."_cp850},
      {36, "Mit freundlichen Grüßen"_cp850},
      {43, "Anlagen"},
  };
  for (const auto& [row, text] : kLines) Sage(row, 0, std::string(text));
}

// The body by the first choice that applies: a text file named by dfile3, the
// letter lines of the settings, the fixed letter; a letterhead picture named
// by dfile3 goes over the first page of the latter two, and is given back.
std::string body(const SettingsRecord& settings) {
  const std::string name = settings.text("dfile3");
  if (ofKind(name, ".TXT")) {
    if (const std::optional<std::string> text = dataTextFile(name)) {
      int row = kBodyRow;
      for (const std::string& line : wrapLines(*text, kLetterWidth)) Sage(row++, 0, rt::trimLeft(line));
      return {};
    }
  }
  // The installation's letterhead names no text: the letter's own follows under it.
  const std::string letterhead = letterheadPicture(name) ? name : std::string();
  if (settings.has("abrief1")) {
    for (int n = 1; n <= 9; ++n) Sage(kBodyRow - 1 + n, 0, settings.text("abrief" + std::to_string(n)));
    Sage(36, 0, std::string("Mit freundlichen Grüßen"_cp850));
    Sage(43, 0, "Anlagen");
    return letterhead;
  }
  fixedBody();
  return letterhead;
}

// The letter's letterhead picture; empty for none.
std::string composeCoverLetter() {
  const print::PrintFile file(kCoverLetterFile);
  Sage(7, 0, caseText("ansp_anr"));
  Sage(8, 0, contactLine());
  Sage(9, 0, caseText("ansp_str"));
  Sage(11, 0, caseText("ansp_ort"));
  const std::string place = shell::firmTown() + ", ";
  const std::string date = rt::today().text();
  Sage(17, kPlaceEnd - static_cast<int>(place.size() + date.size()), place + date);
  Sage(21, 0, "Bestattung: " + deceasedLine());
  Sage(24, 0, print::greeting(caseText("ansp_anr"), caseText("ansp_name")));
  const SettingsRecord settings;
  return body(settings);
}

// The letterhead comes as an argument: chosen in the print state before the
// text's dialog, a print from the dialog would take it away.
void printCoverLetters(const StatementRun& run, const std::string& text, const std::string& letterhead) {
  bool first = true;
  for (double left = run.coverLetters; left > 0; left -= 1, first = false) {
    // Only the first copy on the letterhead.
    if (first && !letterhead.empty()) print::setLetterhead(letterhead);
    // It goes with the statement on the partner's account: no foot naming the firm's own.
    print::leaveOutLetterheadFoot();
    print::Drucker_anW(2);
    const PrintJob job;
    print::setValue(var::aFonts, rt::Value::array({rt::Value("11.COURIER NEW")}));
    PageRows rows(0);
    for (const std::string& line : wrapLines(text, kLetterWidth)) Sage(rows.down(), 5, line);
    print::setValue(var::aFonts, rt::Value::array());
  }
}

void printPictures(const StatementRun& run) {
  for (double left = run.pictures; left > 0; left -= 1) {
    const std::string name = SettingsRecord().text("dfile4");
    const std::string file = tables::dataDirectory() + name;
    if (ofKind(name, ".BMP.JPG") && rt::os::fileExists(file)) print::BitmapDr(file);
  }
}

}  // namespace

void printFollowUpDocuments(const StatementRun& run) {
  if (run.coverLetters > 0) {
    const std::string letterhead = composeCoverLetter();
    const rt::gui::Scale scale = rt::gui::Scale::widthOnly();
    print::askingWhatToPrint("Anschreiben");
    const std::string text = dialogs::Modaldialog(
        kCoverLetterFile, "Bestattungs-Aufstellung - Anschreiben:", run.owner, scale.x(700), scale.x(400),
        rt::Value::array({rt::Value("Das Anschreiben wird gedruckt, wie es hier steht."),
                          rt::Value(std::string("F10, Esc oder OK: drucken  -  Alt+W: Text speichern  -  "
                                                "Tab: zum OK"))}));
    if (!print::printRetrying([&] { printCoverLetters(run, text, letterhead); })) return;
  }
  if (run.account == "2" && !print::printRetrying([&run] { printPictures(run); })) return;
  if (!run.envelope.empty())
    caseform::printEnvelope(
        run.envelope,
        {{rt::Value(caseText("ansp_anr")), rt::Value(contactLine()), rt::Value(caseText("ansp_str"))},
         rt::Value(caseText("name")),
         rt::Value(caseText("ansp_ort"))},
        "");
}

}  // namespace invoiceprint
