#include "shell/firm.h"

namespace shell {

std::vector<std::string> senderLines() {
  const Firm own = firm();
  std::vector<std::string> lines = {own.name, joinedParts({firmStreet(), firmTown()})};
  if (!own.telephone.empty()) lines.push_back("Telefon " + own.telephone);
  if (const std::string tax = joinedParts(taxIdentifications(own)); !tax.empty()) lines.push_back(tax);
  return lines;
}

}  // namespace shell
