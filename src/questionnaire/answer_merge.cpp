#include "questionnaire/answer_merge.h"

#include <utility>
#include <vector>

#include "questionnaire/answer_captions.h"
#include "questionnaire/answer_record.h"
#include "rt/core/codepage.h"
#include "rt/db/edit_base.h"
#include "rt/gui/clash_question.h"

namespace questionnaire {

using namespace rt::literals;
using rt::Value;

namespace {

// The answers one by one as the page sets them; both branch rows are one set
// of choices, so they stand or fall together.
std::vector<Value> items(const Answers& a) {
  return {Value(a.nG1a * 10 + a.nG1b),
          Value(a.nG2),
          Value(a.nAnf),
          Value(a.nEnd),
          Value(a.dDat),
          Value(a.nG3),
          Value(rt::trimRight(a.cSonst2a)),
          Value(a.nG4),
          Value(rt::trimRight(a.cSonst2b)),
          Value(a.nG5),
          Value(rt::trimRight(a.cSonst3)),
          Value(a.nG6)};
}

Answers answers(const std::vector<Value>& v) {
  const auto choice = [&v](std::size_t at) { return static_cast<int>(v[at].num()); };
  Answers a;
  a.nG1a = choice(0) / 10;
  a.nG1b = choice(0) % 10;
  a.nG2 = choice(1);
  a.nAnf = v[2].num();
  a.nEnd = v[3].num();
  a.dDat = v[4].date();
  a.nG3 = choice(5);
  a.cSonst2a = v[6].text();
  a.nG4 = choice(7);
  a.cSonst2b = v[8].text();
  a.nG5 = choice(9);
  a.cSonst3 = v[10].text();
  a.nG6 = choice(11);
  return a;
}

// The items' names on the page, and the group of a choice.
struct ItemName {
  std::string_view name;
  std::string_view group;
};

const std::vector<ItemName>& itemNames() {
  static const std::vector<ItemName> names = {
      {"Eine persönliche Frage an die Angehörigen"_cp850, "nG1a"},
      {"Art des Auftrags", "nG2"},
      {"Gesprächszeit von"_cp850, {}},
      {"Gesprächszeit bis"_cp850, {}},
      {"Gesprächszeit Datum"_cp850, {}},
      {"Gesprächsort"_cp850, "nG3"},
      {"Gesprächsort, Text"_cp850, {}},
      {"Das Gespräch ist zustande gekommen, weil der Kunde"_cp850, "nG4"},
      {"Das Gespräch ist zustande gekommen, weil"_cp850, {}},
      {"Wie wurden Sie auf uns aufmerksam?", "nG5"},
      {"Wie wurden Sie auf uns aufmerksam? sonstiges", {}},
      {"Wo haben Sie unsere Telefonnummer gefunden?", "nG6"},
  };
  return names;
}

std::string choiceShown(std::string_view group, int answer) {
  const std::vector<std::string> captions = answerCaptions(group);
  const auto at = static_cast<std::size_t>(answer - 1);
  return answer > 0 && at < captions.size() ? captions[at] : std::to_string(answer);
}

// A value as the page shows it: a choice by its caption, a time or date as typed.
std::string shown(const ItemName& item, const Value& value) {
  if (value.isDate()) return value.date().empty() ? std::string() : value.date().text();
  if (value.isText()) return value.text();
  if (item.group.empty()) return value.num() == 0 ? std::string() : timeText(value.num());
  const int answer = static_cast<int>(value.num());
  if (answer == 0) return "keine Angabe";
  if (item.group != "nG1a") return choiceShown(item.group, answer);
  // The second branch row has no captions: its choices are told by place.
  return answer >= 10 ? choiceShown("nG1a", answer / 10) : "zweite Reihe, " + std::to_string(answer) + ". Feld";
}

}  // namespace

Answers mergeAnswers(const Answers& read, const Answers& stored, const Answers& mine, QWidget* owner,
                     std::string record) {
  const rt::db::ClashRule ask = rt::gui::askOnClash(owner, std::move(record), [](int position) {
    return "Statistik-Seite, " + std::string(itemNames().at(static_cast<std::size_t>(position - 1)).name);
  });
  return answers(rt::db::mergeEdit(items(read), items(stored), items(mine), [&ask](const rt::db::Clash& clash) {
    const ItemName& item = itemNames().at(static_cast<std::size_t>(clash.position - 1));
    return ask({clash.position, Value(shown(item, clash.mine)), Value(shown(item, clash.theirs))});
  }));
}

}  // namespace questionnaire
