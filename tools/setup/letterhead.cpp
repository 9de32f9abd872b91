#include "print/page_placement.h"
#include "rt/core/codepage.h"
#include "rt/core/joined_parts.h"
#include "rt/gui/text_picture.h"
#include "rt/os/listing.h"
#include "shell/firm.h"
#include "steps.h"

namespace setup {

namespace {

using namespace rt::literals;

// A4 at 150 dots to the inch: sharp on paper, small on disk.
constexpr rt::gui::Size kPage{1240, 1754};
constexpr int kPaperHeight = 2970;

int pixels(int tenths) { return tenths * kPage.height / kPaperHeight; }

std::vector<std::string> headLines(const shell::Firm& firm) {
  return {firm.name, rt::joinedParts(shell::kLineDot, {shell::firmStreet(), shell::firmTown(),
                                                       firm.telephone.empty() ? "" : "Telefon " + firm.telephone})};
}

}  // namespace

void makeLetterhead(const Progress& progress) {
  const std::string target = std::string(kDataDirectory) + std::string(kLetterhead);
  if (rt::os::fileExists(target)) return;
  if (progress) progress(kLetterhead);
  const shell::Firm firm = shell::firm();
  // Clear of the bands the printed rows keep off by a few millimetres.
  const rt::gui::Band head{pixels(60), pixels(print::kLetterheadHeadBottom - 20)};
  const rt::gui::Band foot{pixels(print::kLetterheadFootTop + 30), pixels(kPaperHeight - 80)};
  std::vector<std::string> footer = shell::accountLines(firm);
  if (!footer.empty()) footer.front() = "Bankverbindung: " + footer.front();
  // German invoices name the firm's tax number or VAT identification number.
  const std::string tax = rt::joinedParts(shell::kLineDot, shell::taxIdentifications(firm));
  if (!tax.empty()) footer.push_back(tax);
  if (!rt::gui::writePagePicture(target, headLines(firm), head, footer, foot, kPage)) cannotWrite(target);
}

}  // namespace setup
