#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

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
  // Which of the records left over are marked deleted, by their section code.
  std::function<bool(std::string_view rn)> surplus;
};

// Writes the lines of `scratch` that belong to case `caseNumber` into the
// records its lines occupied (in ascending record order), numbered from 1
// pass by pass: more lines append records, fewer leave records over, which are
// marked deleted. Each written line is recorded in tauftr as a triple, whether
// or not it changed; tauftr is held for this workstation alone meanwhile. A
// record another station holds is waited for with the message over `owner`.
void writeBack(ScratchTable& scratch, double caseNumber, LoadedLines& loaded, const WriteBackRules& rules,
               QWidget* owner);

}  // namespace invoices
