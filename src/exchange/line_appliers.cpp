/*
 * Carries the laptop's order lines and insurance lines into the office's tables. TTCzuSa gathers
 * the triples of one block and replaces the whole section; TTCzuSvv takes a single triple and
 * merges it by case and slot. Both translate the case number through renumbered() and hand
 * run.replay() three steps: write the office's tables, move the laptop's lines to the office's
 * number, and mark the laptop's triples with '1'. A triple, or a whole block, already marked '1'
 * is not replayed.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "exchange/laptop_appliers.h"
#include "exchange/replay.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/opener.h"

namespace exchange {

namespace {

using rt::db::RecNo;

// The case's number in the office: the one the case applier gave it when it
// was made on the laptop.
std::optional<double> renumbered(const LaptopRun& run, double number) {
  const std::optional<std::string> accepted = run.state.accepted(Renumbering::Cases, caseKey(number));
  // No accepted number means the case was not renumbered, and callers fall back on the laptop's
  // number. With "1350" accepted for 1200 the result is 1350.
  if (!accepted) return std::nullopt;
  return rt::expr::val(*accepted).value;
}

}  // namespace

RecNo TTCzuSa(LaptopRun& run, RecNo nRecC, std::string_view cDatei) {
  rt::db::SelectScope remembered(rt::db::selected());
  // A triple sent carries the office's number already; one not sent yet the laptop's.
  const auto officeCase = [&run](RecNo first) {
    const double number = laptopKey(first).num();
    return ownFlagOf(kClientTracking, first) == '1' ? number : renumbered(run, number).value_or(number);
  };
  const std::vector<RecNo> block = orderLineBlock(kClientTracking, nRecC, officeCase);
  // Only a whole block counts as sent: a run broken off inside it sends it again.
  if (std::all_of(block.begin(), block.end(), [](RecNo first) { return ownFlagOf(kClientTracking, first) == '1'; }))
    return block.back();

  const double number = laptopKey(nRecC).num();
  const std::optional<double> office = renumbered(run, number);
  std::vector<Triple> triples;
  for (RecNo first : block) triples.push_back(readTriple(kClientTracking, first));
  Triple& head = triples.front();
  recomputeDifference(head, cDatei);
  // Field numbers count from 1, the entries of an image from 0.
  const rt::Value section = head.after[kSectionField - 1];
  for (Triple& triple : triples) setKey(triple, office.value_or(number));

  run.replay(
      cDatei, nRecC, head.before,
      [&] {
        rt::db::SelectScope lines(kServerTable);
        // Sought under the office's number: when the laptop's 1200 became 1350, the lines of the
        // office's own case 1200 stay.
        for (RecNo line : sectionLines(kServerTable, office.value_or(number), section)) {
          rt::db::current().goTo(line);
          tables::Satzdelete();
        }
        for (const Triple& triple : triples) {
          appendRecord(kServerTable, triple.after);
          appendTriple(kServerTracking, triple, '1');
        }
      },
      [&] {
        if (!office) return;
        rt::db::WorkArea& laptop = rt::db::area(kClientTable);
        // The record numbers are gathered before the first write, so changing field 1 cannot
        // disturb the walk.
        for (RecNo line : sectionLines(kClientTable, number, section)) {
          laptop.goTo(line);
          laptop.put(1, *office);
        }
      },
      [&] {
        // The first triple last, so that its flag tells that the whole block is marked.
        for (std::size_t k = block.size(); k-- > 0;) rewriteTriple(kClientTracking, block[k], triples[k], '1');
      });
  // For triples starting at records 1, 4 and 7 this is 7.
  return block.back();
}

RecNo TTCzuSvv(LaptopRun& run, RecNo nRecC, std::string_view cDatei) {
  rt::db::SelectScope remembered(rt::db::selected());
  Triple triple = readTriple(kClientTracking, nRecC);
  const double number = laptopKey(nRecC).num();
  recomputeDifference(triple, cDatei);
  if (ownFlagOf(kClientTracking, nRecC) == '1') return nRecC;

  // Compared as a number, so that " 3" and "03" are the same slot.
  const double slot = slotNumber(triple.after[kSlotField - 1]);
  const std::optional<double> office = renumbered(run, number);
  const double target = office.value_or(number);
  setKey(triple, target);

  run.replay(
      cDatei, nRecC, triple.before,
      [&] {
        // A line the office already has takes only the difference, so what the office entered in
        // other fields stays; a missing line needs the whole after image.
        if (const std::optional<RecNo> line = slotLine(kServerTable, target, slot))
          FeldPut(kServerTable, *line, triple.difference);
        else
          appendRecord(kServerTable, triple.after);
        mergeOrAppend(triple, [&](const rt::db::WorkArea& first) {
          return first.get(1).num() == target && slotNumber(first.get(kSlotField)) == slot;
        });
      },
      [&] {
        if (!office) return;
        // Sought under the laptop's old number, which the line still carries here.
        if (const std::optional<RecNo> line = slotLine(kClientTable, number, slot)) {
          rt::db::area(kClientTable).goTo(*line);
          rt::db::area(kClientTable).put(1, *office);
        }
      },
      [&] { rewriteTriple(kClientTracking, nRecC, triple, '1'); });
  return nRecC;
}

}  // namespace exchange
