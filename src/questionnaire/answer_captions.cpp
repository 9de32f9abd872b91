/*
 * Turns a group's name into its list of captions, where answer n is entry n - 1: answer 3 of "nG3"
 * is "Filiale". The merge of answers looks captions up by this position, so reordering a list
 * would change what existing answers are shown as.
 */
#include "questionnaire/answer_captions.h"

#include "questionnaire/branch_list.h"
#include "rt/core/codepage.h"

namespace questionnaire {

using namespace rt::literals;

std::vector<std::string> answerCaptions(std::string_view group) {
  if (group == "nG1a") return branchList();
  // Eight empty captions, so the list still has an entry for each of eight choices.
  if (group == "nG1b") return std::vector<std::string>(8);
  if (group == "nG2")
    return {std::string("Behördenauftrag"_cp850), "Vorvertrag", "Empfehlung", "Hausdiraderer", "Neukunde"};
  if (group == "nG3") return {"Trauerhaus", "Zentrale", "Filiale"};
  if (group == "nG4") return {"angerufen hat", "geklingelt hat", "KH/Heim angerufen hat", "Filiale besetzt war"};
  if (group == "nG5")
    return {"Internet",
            "Tageszeitung",
            "Wochenanzeiger",
            "sonstiges",
            std::string("Filialnähe"_cp850),
            "V-Karte",
            std::string("Örtliches"_cp850),
            "Gelbe Seiten"};
  // Close to "nG5" but not interchangeable: answer 4 is "kein Anr./bekannt" here and "sonstiges"
  // there, and answer 5 differs too.
  if (group == "nG6")
    return {"Internet",
            "Tageszeitung",
            "Wochenanzeiger",
            "kein Anr./bekannt",
            "Filiale",
            "V-Karte",
            std::string("Örtliches"_cp850),
            "Gelbe Seiten"};
  // An unknown group gives an empty list, for which the merge shows the answer's number.
  return {};
}

}  // namespace questionnaire
