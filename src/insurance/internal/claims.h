#pragma once

#include <QPointer>
#include <string>
#include <string_view>

#include "rt/core/value.h"

class QWidget;

namespace invoices {
class ScratchTable;
}

namespace rt::db {
class WorkArea;
}

namespace tables {
class HeldLines;
}

namespace insurance {

class ClaimsDialog;

// What the claims dialog shares with its line routines while it runs.
struct ClaimsRun {
  std::string cAuf;
  QWidget* owner = nullptr;
  // The paid amounts of all lines in the leading currency.
  double nVSum = 0;
  // A line was changed.
  bool lModi = false;
  QPointer<ClaimsDialog> dialog;

  // A line's paid amount joins the sum (or leaves it, negative), to the cent.
  void addPaid(double amount);
  void showTotal() const;
  // The re-position event: both panels show the scratch copy afresh.
  void postRefresh() const;
};

// The claims dialog that runs; an Internal error naming `routine` outside one.
ClaimsRun& claimsRun(std::string_view routine);

// Copies the case's lines into the scratch copy, each held in `held`, read
// anew under its lock. False when the user gave up at a line another
// workstation holds.
bool loadLines(const ClaimsRun& run, invoices::ScratchTable& scratch, tables::HeldLines& held);
// Every changed line of the case goes back into its stored record, or a new
// one, with its change-log records and its triple; a line left as stored is
// neither written nor recorded, and the blank fill-up lines drop out. The
// lines and triples are one whole store, taken back and told when it fails.
// Lines another station stored meanwhile join `held` when the user lets
// these replace them.
void writeBack(const ClaimsRun& run, rt::db::WorkArea& lines, tables::HeldLines& held);

// The insurer picker: fills a line of the scratch copy from the address
// chosen in the register (list standing on the first code from `cVerskz` on),
// unless Esc left it. The target is the current line when it is free or the
// user lets it be replaced, else the first free line, else a new one.
void VersSuch(std::string_view cVerskz, QWidget* owner);
// The insert handler.
void VersEinfg(rt::Array& aRechPos);
// The change handler: writes the current line from the panel's twenty values,
// the other side of each amount by the money-pair rule. `byGroup`: the
// enclosures follow the group of the address (the code was typed over), else
// they are taken as typed. Nothing happens for values without code or names.
void VersAend(rt::Array& aRechPos, bool byGroup);
// The delete handler: 0 for values that are all empty, 1 when the user keeps
// the line, 2 once the line is blanked to the empty address in its slot.
int VersEntf(const rt::Array& aRechPos);

// The claim letter of the current line, or with `cZeile` "A" those of all
// lines of case `cAuf`, then the envelopes the user asks for over `owner`.
bool VersDruck(std::string_view cAuf, QWidget* owner, std::string_view cZeile);

}  // namespace insurance
