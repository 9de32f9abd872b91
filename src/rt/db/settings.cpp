#include "rt/db/settings.h"

namespace rt::db {

namespace {

struct Settings {
  bool netErr = false;
  bool exclusiveUse = false;
  bool deletedHidden = false;
  bool softSeek = false;
  std::uint64_t lockBase = 1'000'000'000;
};

Settings& settings() {
  static Settings s;
  return s;
}

}  // namespace

bool netErr() { return settings().netErr; }
void setNetErr(bool refused) { settings().netErr = refused; }
bool exclusiveUse() { return settings().exclusiveUse; }
void setExclusiveUse(bool on) { settings().exclusiveUse = on; }
bool deletedHidden() { return settings().deletedHidden; }
void setDeletedHidden(bool on) { settings().deletedHidden = on; }
bool softSeek() { return settings().softSeek; }
void setSoftSeek(bool on) { settings().softSeek = on; }
std::uint64_t lockBase() { return settings().lockBase; }
void setLockBase(std::uint64_t base) { settings().lockBase = base; }

}  // namespace rt::db
