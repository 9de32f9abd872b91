#include "print/page_placement.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "rt/core/joined_parts.h"
#include "shell/firm.h"

namespace shell {

namespace {

constexpr std::string_view kNameFont = "9.Arial Fett";
constexpr std::string_view kSmallFont = "8.Arial";
// The head of plain paper stands where a letterhead's does, above 25 mm:
// baselines from the paper's top edge, in 0.1 mm.
constexpr double kNameBaseline = 130;
constexpr double kDetailPitch = 35;
constexpr double kHeadMargin = 200;
// The address window is 85 mm wide; its sender line ends 2 mm above the
// address's first line.
constexpr double kWindowWidth = 850;
constexpr double kAboveAddress = 20;

// The name, then the lines of the letterhead's head and foot, the account in one line.
std::vector<std::string> headLines(const Firm& own) {
  std::vector<std::string> lines = {
      own.name, rt::joinedParts(kLineDot, {firmStreet(own), firmTown(own),
                                           own.telephone.empty() ? "" : "Telefon " + own.telephone})};
  if (const std::vector<std::string> account = accountLines(own); !account.empty())
    lines.push_back(rt::joinedParts(kLineDot, account));
  if (const std::string tax = rt::joinedParts(kLineDot, taxIdentifications(own)); !tax.empty()) lines.push_back(tax);
  return lines;
}

}  // namespace

void printSender(int addressRow, int column) {
  const Firm own = firm();
  if (!print::sageOnPage()) return;
  const std::vector<std::string> head = headLines(own);
  const std::string sender = rt::joinedParts(kLineDot, {own.name, firmStreet(own), firmTown(own)});
  rt::printer::PagePrinter& page = *print::openPage();
  const rt::printer::PaperSize paper = page.paperSize();
  double baseline = kNameBaseline;
  for (std::size_t n = 0; n < head.size(); ++n) {
    const std::string_view font = n == 0 ? kNameFont : kSmallFont;
    page.setFont(font);
    const rt::printer::TextBox box = page.measure(head[n]);
    const double width = std::min(box.right - box.left, paper.width - 2 * kHeadMargin);
    print::placeAt(page, head[n], {baseline, (paper.width - width) / 2}, font, width);
    baseline += kDetailPitch;
  }
  const print::PaperSpot address = print::gridSpot(page, addressRow, column, print::sageFont());
  const double ascent = page.setFont(print::sageFont()).ascent;
  print::placeAt(page, sender, {address.top - ascent - kAboveAddress, address.left}, kSmallFont, kWindowWidth);
}

}  // namespace shell
