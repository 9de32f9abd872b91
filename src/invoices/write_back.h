#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/db/workarea.h"

class QWidget;

namespace exchange {
class TrackingTable;
}

namespace invoices {

class LoadedLines;
class ScratchTable;

// How an editor's lines go back into the order lines.
struct WriteBackRules {
  // One walk over the scratch table, writing the lines whose section code it
  // takes; a logged pass records them in the change log too.
  struct Pass {
    std::function<bool(std::string_view rn)> takes;
    bool logged = true;
  };
  std::vector<Pass> passes;
  // A line with neither an article number nor this text is dropped.
  std::string textField;
  // The section codes of the editor's own lines: which of the records left
  // over are marked deleted, and which lines another station stored meanwhile.
  std::function<bool(std::string_view rn)> surplus;
  // What the lines make up, for the user: "Rechnung", "Aufstellung".
  std::string name;
};

// Writes scratch lines into the order lines of one case: into the records its
// lines occupied (in ascending record order) while there are any, then into
// new ones, numbered on from the lines numbered before. Each line is recorded
// in `tracking` as a triple, whether or not it changed.
class LineWriter {
 public:
  // `numbered`: how many lines of the case have their numbers already.
  LineWriter(rt::db::WorkArea& lines, double caseNumber, LoadedLines& loaded, exchange::TrackingTable& tracking,
             QWidget* owner, int numbered = 0);

  // The current scratch line into the next record, recorded in the change log too when `logged`.
  void write(bool logged);
  // Marks deleted the records left over whose section code `surplus` takes.
  void dropSurplus(const std::function<bool(std::string_view rn)>& surplus);

 private:
  // Stands on the k-th loaded record when it still holds a line of the case.
  bool reusable(int k);

  rt::db::WorkArea& lines_;
  rt::db::WorkArea& orders_;
  double caseNumber_;
  LoadedLines& loaded_;
  std::vector<rt::db::RecNo> records_;
  exchange::TrackingTable& tracking_;
  QWidget* owner_;
  int written_;
};

// Writes the lines of `scratch` that belong to case `caseNumber` into the
// records its lines occupied (in ascending record order), numbered from 1
// pass by pass: more lines append records, fewer leave records over, which are
// marked deleted. Each written line is recorded in tauftr as a triple, whether
// or not it changed; tauftr is held for this workstation alone meanwhile. A
// record another station holds is waited for with the message over `owner`.
// Lines of the case's section that another station stored since loading are
// replaced only when the user says so; otherwise nothing is written.
void writeBack(ScratchTable& scratch, double caseNumber, LoadedLines& loaded, const WriteBackRules& rules,
               QWidget* owner);

}  // namespace invoices
