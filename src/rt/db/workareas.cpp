#include "rt/db/workareas.h"

#include <array>
#include <exception>
#include <memory>
#include <string>

#include "rt/core/clock.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"

namespace rt::db {

namespace {

// Tables still open at exit are closed when the areas go. What closing uses
// (the clock dates the header, a key may read named values) is made before
// them, so that it goes after them.
struct Areas {
  Areas() {
    rt::clock();
    rt::memvars();
  }
  std::array<std::unique_ptr<WorkArea>, kAreaCount> areas;
  int selected = 1;
};

Areas& areas() {
  static Areas state;
  return state;
}

}  // namespace

WorkArea& area(int number) {
  if (number < 1 || number > kAreaCount)
    throw Error(Error::Kind::Argument, "SELECT", "kein Arbeitsbereich " + std::to_string(number));
  auto& slot = areas().areas[static_cast<std::size_t>(number - 1)];
  if (!slot) slot = std::make_unique<WorkArea>(number);
  return *slot;
}

int selected() { return areas().selected; }

WorkArea& current() { return area(areas().selected); }

void select(int number) {
  area(number);
  areas().selected = number;
}

WorkArea* findArea(std::string_view alias) {
  std::string wanted = upper(trim(alias));
  for (auto& slot : areas().areas)
    if (slot && slot->isOpen() && slot->alias() == wanted) return slot.get();
  return nullptr;
}

int freeArea() {
  for (int number = 1; number <= kAreaCount; ++number)
    if (!area(number).isOpen()) return number;
  throw Error(Error::Kind::Limit, "SELECT", "alle Arbeitsbereiche belegt");
}

// Every area is closed even when one of them fails; the first failure is told.
void closeAll() {
  std::exception_ptr failure;
  for (auto& slot : areas().areas) {
    if (!slot) continue;
    try {
      slot->close();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

void commitAll() {
  for (auto& slot : areas().areas)
    if (slot && slot->isOpen()) slot->commit();
}

SelectScope::SelectScope(int number) : previous_(selected()) { select(number); }

SelectScope::~SelectScope() { areas().selected = previous_; }

}  // namespace rt::db
