#include <string>

#include "letters/internal/copies.h"
#include "letters/letters.h"
#include "print/print_state.h"
#include "rt/db/workareas.h"

namespace letters {

namespace {

constexpr int kPageLines = 58;
// Line 1 stands on this row, each further line on the next.
constexpr int kFirstRow = 3;
constexpr int kColumn = 8;

}  // namespace

void FOLGDR() {
  rt::db::WorkArea& page = rt::db::current();
  printCopies([&page] {
    for (int line = 1; line <= kPageLines; ++line)
      print::Sage(kFirstRow + line - 1, kColumn, page.get("z" + std::to_string(line)));
    print::NeueSeite();
    return true;
  });
}

}  // namespace letters
