/*
 * Passes the notices of a work area to its observers, or gathers them as bits while suspended and
 * tells them together at the last resume.
 */
#include "rt/db/notices.h"

#include <utility>

#include "rt/db/workareas.h"

namespace rt::db {

int Notices::add(Observer observer) {
  observers_.push_back({++lastId_, std::move(observer)});
  return lastId_;
}

void Notices::remove(int id) {
  std::erase_if(observers_, [id](const Entry& entry) { return entry.id == id; });
}

void Notices::tell(unsigned notices) {
  if (observers_.empty()) return;
  if (suspended_ > 0) {
    // Repeated notices merge: two moves and a write are told once, as 3.
    held_ |= notices;
    return;
  }
  // A copy: an observer may come or go while they are told.
  const std::vector<Entry> told = observers_;
  for (const Entry& entry : told) entry.observer(notices);
}

void Notices::suspend() { ++suspended_; }

void Notices::resume() {
  // A resume without a suspend is ignored, so the count cannot fall below zero.
  if (suspended_ == 0 || --suspended_ > 0) return;
  // Cleared before the telling, so that nothing is told twice.
  if (held_ != 0) tell(std::exchange(held_, 0u));
}

Observation::Observation(int area, Observer observer)
    : area_(area), id_(db::area(area).notices().add(std::move(observer))) {}

Observation::~Observation() { area(area_).notices().remove(id_); }

NoticePause::NoticePause(int area) : area_(area) { db::area(area).notices().suspend(); }

NoticePause::~NoticePause() { area(area_).notices().resume(); }

}  // namespace rt::db
