#pragma once

#include <string_view>

#include "rt/db/workarea.h"

namespace rt::db {

// The numbered work areas of the run, 1 to kAreaCount, and the selected one.
inline constexpr int kAreaCount = 250;

// An Argument error outside 1..kAreaCount.
WorkArea& area(int number);
int selected();
WorkArea& current();
void select(int number);
// The area holding the alias (case-insensitive); nullptr when none does.
WorkArea* findArea(std::string_view alias);
// The lowest-numbered area with no table open; an Limit error when all are taken.
int freeArea();
void closeAll();
void commitAll();

// Selects an area for a scope and gives the previous selection back at its end.
class SelectScope {
 public:
  explicit SelectScope(int number);
  ~SelectScope();
  SelectScope(const SelectScope&) = delete;
  SelectScope& operator=(const SelectScope&) = delete;

 private:
  int previous_;
};

}  // namespace rt::db
