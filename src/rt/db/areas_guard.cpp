#include "rt/db/areas_guard.h"

#include <exception>

#include "rt/core/error.h"
#include "rt/db/workareas.h"

namespace rt::db {

namespace {

// Runs a step of the way out; the first failure is kept to be told at the end.
template <class Step>
void keepFirstFailure(std::exception_ptr& failure, Step&& step) {
  try {
    step();
  } catch (const Error&) {
    if (!failure) failure = std::current_exception();
  }
}

}  // namespace

AreasGuard::AreasGuard() : selected_(selected()), unwinding_(std::uncaught_exceptions()) {
  for (int number = 1; number <= kAreaCount; ++number) {
    WorkArea& area = rt::db::area(number);
    if (!area.isOpen()) continue;
    Found found;
    found.area = number;
    found.openingId = area.openingId();
    found.path = area.path().string();
    found.options = {.exclusive = area.isExclusive(), .alias = area.alias(), .format = area.format()};
    if (area.format() != Format::Dbf) found.options.structure = area.structure();
    for (int index = 1; index <= area.indexCount(); ++index)
      found.options.indexes.push_back(area.indexPath(index).string());
    found.order = area.order();
    found.record = area.recNo();
    found.filter = area.filter();
    found.filterText = area.filterText();
    found.locks = area.lockedRecords();
    found.fileLocked = area.fileLocked();
    found_.push_back(std::move(found));
  }
}

AreasGuard::~AreasGuard() noexcept(false) {
  std::exception_ptr failure;
  // What the routine opened goes first, so that it holds no file a table
  // found here needs back.
  std::vector<const Found*> gone;
  auto found = found_.begin();
  for (int number = 1; number <= kAreaCount; ++number) {
    const Found* before = found != found_.end() && found->area == number ? &*found++ : nullptr;
    WorkArea& area = rt::db::area(number);
    const std::uint64_t now = area.openingId();
    if (before != nullptr && now == before->openingId) continue;
    if (now != 0) keepFirstFailure(failure, [&area] { area.close(); });
    if (before != nullptr) gone.push_back(before);
  }
  for (const Found* before : gone) keepFirstFailure(failure, [&] { reopen(*before); });
  select(selected_);
  if (failure && std::uncaught_exceptions() == unwinding_) std::rethrow_exception(failure);
}

// One attempt: a table another station holds now stays closed, as do locks it holds.
void AreasGuard::reopen(const Found& found) {
  WorkArea& area = rt::db::area(found.area);
  const SelectScope selected(found.area);
  if (!area.use(found.path, found.options)) return;
  area.setOrder(found.order);
  if (found.filter) area.setFilter(found.filter, found.filterText);
  area.goTo(found.record);
  if (found.fileLocked) static_cast<void>(area.lockFile());
  for (RecNo record : found.locks) static_cast<void>(area.lock(record));
}

}  // namespace rt::db
