#include <string_view>
#include <vector>

#include "exchange/key_prompt.h"
#include "exchange/laptop_appliers.h"
#include "exchange/replay.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/opener.h"

namespace exchange {

namespace {

using rt::db::RecNo;

// Field 5 is blank in the before image of a record made on the laptop.
constexpr int kNewRecordField = 5;
// The laptop's insurance-line tracking table takes an address's new code.
constexpr int kInsuranceTrackingArea = 7;

// How cases, pre-need contracts and addresses differ.
struct Kind {
  Renumbering list;
  std::size_t blankWidth;
  // What tells that the office's record under the laptop's key is the same
  // one, sent over whole by a transfer: none for addresses.
  std::vector<std::string_view> sameRecordFields;
  const KeyPrompt& prompt;
  // The key as the lists and the dialogue write it, and back.
  std::string (*text)(const rt::Value& key);
  rt::Value (*key)(const std::string& text, const rt::Value& old);
  // As the base table's key index holds it.
  std::string (*seekText)(const rt::Value& key);
};

std::string numberText(const rt::Value& key) { return caseKey(key.num()); }
rt::Value numberKey(const std::string& text, const rt::Value&) { return rt::expr::val(text).value; }
std::string contractSeek(const rt::Value& key) { return contractKey(key.num()); }
std::string codeText(const rt::Value& key) { return key.text(); }
rt::Value codeKey(const std::string& text, const rt::Value& old) { return rt::padRight(text, old.text().size()); }

const Kind kCases = {Renumbering::Cases, 20,        {"NAME", "VORNAME", "GESTORBEN"}, kCaseNumberPrompt, numberText,
                     numberKey,          numberText};
const Kind kContracts = {Renumbering::Contracts,
                         20,
                         {"NAME", "VORNAME", "GESTORBEN"},
                         kCaseNumberPrompt,
                         numberText,
                         numberKey,
                         contractSeek};
const Kind kAddresses = {Renumbering::Addresses, 10, {}, kAddressCodePrompt, codeText, codeKey, codeText};

bool madeOnLaptop(const Kind& kind, const RecordImage& before) {
  const rt::Value& field = before[kNewRecordField - 1];
  if (!field.isText() || field.text().size() < kind.blankWidth) return false;
  return field.text().find_first_not_of(' ') >= kind.blankWidth;
}

bool officeHas(const Kind& kind, const rt::Value& key) {
  return rt::db::area(kServerTable).seek(rt::Value(kind.seekText(key)), false);
}

// The office has the record under the laptop's key, the same deceased: the
// laptop holds it from the office and sent it whole (a transfer writes a
// blank before image, as for a new record). It keeps its key, no question.
bool officeHasTheSame(const Kind& kind, const RecordImage& after) {
  if (kind.sameRecordFields.empty() || !officeHas(kind, after.front())) return false;
  const rt::db::WorkArea& office = rt::db::area(kServerTable);
  for (std::string_view name : kind.sameRecordFields) {
    const int position = office.fieldPos(name);
    if (position == 0 || !rt::valuesEqual(office.get(position), after[static_cast<std::size_t>(position - 1)], true))
      return false;
  }
  return true;
}

void writeOfficeRecord(const Kind& kind, const Triple& triple) {
  if (officeHas(kind, triple.after.front()))
    FeldPut(kServerTable, rt::db::area(kServerTable).recNo(), triple.difference);
  else
    appendRecord(kServerTable, triple.after);
}

// The laptop's insurance lines are replayed after the addresses and carry the code their triples hold.
void recodeInsuranceTriples(const std::string& directory, const std::string& oldCode, const rt::Value& code) {
  rt::db::SelectScope selected(kInsuranceTrackingArea);
  tables::DBaufmachen(directory + "tvv", "", "E");
  rt::db::WorkArea& lines = rt::db::current();
  for (lines.goTop(); !lines.eof(); lines.skip())
    if (lines.get("VERSKZ").text() == oldCode) lines.put("VERSKZ", code);
  lines.close();
}

RecNo applyRecord(const Kind& kind, LaptopRun& run, RecNo nRecC, std::string_view cDatei) {
  rt::db::SelectScope remembered(rt::db::selected());
  Triple triple = readTriple(kClientTracking, nRecC);
  const rt::Value old = laptopKey(nRecC);
  recomputeDifference(triple, cDatei);
  if (ownFlagOf(kClientTracking, nRecC) == '1') return nRecC;

  const std::string oldText = kind.text(old);
  const std::optional<std::string> listed = run.state.accepted(kind.list, oldText);
  const bool made = madeOnLaptop(kind, triple.before) && (listed || !officeHasTheSame(kind, triple.after));
  rt::Value key = listed ? kind.key(*listed, old) : old;
  if (made && !listed) {
    if (!run.state.keepingAll(kind.list) || officeHas(kind, old)) {
      const OfficeKey asked = askOfficeKey(kind.prompt, run.promptRow, oldText, old,
                                           [&kind](const rt::Value& entered) { return officeHas(kind, entered); });
      key = asked.key;
      if (asked.keepRest) run.state.keepAll(kind.list);
    }
    run.state.accept(kind.list, oldText, kind.text(key));
  }
  setKey(triple, key);

  run.replay(
      cDatei, nRecC, triple.before,
      [&] {
        writeOfficeRecord(kind, triple);
        if (made)
          appendTriple(kServerTracking, triple, '1');
        else
          mergeOrAppend(triple,
                        [&key](const rt::db::WorkArea& first) { return rt::valuesEqual(first.get(1), key, true); });
      },
      [&] {
        if (!made) return;
        rt::db::WorkArea& laptop = rt::db::area(kClientTable);
        if (laptop.seek(rt::Value(kind.seekText(old)), false)) laptop.put(1, key);
        if (kind.list == Renumbering::Addresses) recodeInsuranceTriples(run.clientDirectory(), oldText, key);
      },
      [&] { rewriteTriple(kClientTracking, nRecC, triple, '1'); });
  return nRecC;
}

}  // namespace

RecNo TTCzuS(LaptopRun& run, RecNo nRecC, std::string_view cDatei) {
  return applyRecord(rt::upper(cDatei) == "VBEST" ? kContracts : kCases, run, nRecC, cDatei);
}

RecNo TTCzuSv(LaptopRun& run, RecNo nRecC, std::string_view cDatei) {
  return applyRecord(kAddresses, run, nRecC, cDatei);
}

}  // namespace exchange
