/*
 * Keeps named values in a hash table with a small cache of recent lookups in front of it. Reads
 * and assignments go through locate, which tries the slot chosen by the address of the name before
 * it searches the table. The slots hold raw pointers to table entries, so removals raise
 * generation_, which makes all earlier slots stale. PrivateScope writes to the same table and
 * undoes its changes when it ends.
 */
#include "rt/core/memvars.h"

#include <algorithm>
#include <cstring>

#include "rt/core/error.h"

namespace rt {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string Memvars::key(std::string_view name) {
  std::string k(name);
  for (char& c : k) c = upper(c);
  return k;
}

// Folds letters exactly as NameEqual does: names that compare equal must hash alike, or the table
// would miss them.
std::size_t Memvars::NameHash::operator()(std::string_view name) const {
  std::size_t hash = 14695981039346656037ull;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(upper(c))) * 1099511628211ull;
  return hash;
}

bool Memvars::NameEqual::operator()(std::string_view a, std::string_view b) const {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return upper(x) == upper(y); });
}

Memvars::Table::value_type* Memvars::locate(std::string_view name) const {
  // Names written side by side lie a few bytes apart: mix all of the address.
  const std::uint64_t written = reinterpret_cast<std::uintptr_t>(name.data()) * 0x9E3779B97F4A7C15ull;
  // The shift leaves eight bits, 0 to 255, so the index always fits the 256 slots.
  Recent& recent = recent_[written >> 56];
  // The same address can hold another name by now, so the bytes are compared as well. The size is
  // checked first, which keeps memcmp within spelled. An unused slot has generation 0 and cannot
  // match, since generation_ starts at 1.
  if (recent.name == name.data() && recent.size == name.size() && recent.generation == generation_ &&
      std::memcmp(recent.spelled.data(), name.data(), name.size()) == 0)
    return recent.found;
  auto it = entries_.find(name);
  // A miss is not remembered, so a value created later is found.
  if (it == entries_.end()) return nullptr;
  // The table is this object's own; a lookup is const only for its callers.
  auto* found = const_cast<Table::value_type*>(&*it);
  if (name.size() <= recent.spelled.size()) {
    recent = {name.data(), {}, name.size(), found, generation_};
    std::memcpy(recent.spelled.data(), name.data(), name.size());
  }
  return found;
}

Memvars::Entry& Memvars::entry(std::string_view name) {
  if (Table::value_type* found = locate(name)) return found->second;
  // Inserting may rehash the table, but an unordered_map leaves its elements where they are, so
  // remembered pointers stay valid and generation_ need not change.
  return entries_[key(name)];
}

void Memvars::erase(Table::const_iterator at) {
  entries_.erase(at);
  ++generation_;
}

bool Memvars::exists(std::string_view name) const { return locate(name) != nullptr; }

const Value* Memvars::find(std::string_view name) const {
  Table::value_type* found = locate(name);
  return found ? &found->second.value : nullptr;
}

Value* Memvars::find(std::string_view name) {
  Table::value_type* found = locate(name);
  return found ? &found->second.value : nullptr;
}

const Value& Memvars::get(std::string_view name) const {
  if (const Value* value = find(name)) return *value;
  throw Error(Error::Kind::Unknown, "Variable", "Variable existiert nicht: " + std::string(name));
}

// Changes the value alone: an existing run-wide entry stays run-wide.
void Memvars::set(std::string_view name, Value value) { entry(name).value = std::move(value); }

void Memvars::declare(std::string_view name, Value initial) { entry(name).value = std::move(initial); }

void Memvars::declareRunWide(std::string_view name, Value initial) {
  Entry& declared = entry(name);
  declared.value = std::move(initial);
  declared.runWide = true;
}

void Memvars::release(std::string_view name) {
  auto it = entries_.find(name);
  if (it != entries_.end()) erase(it);
}

void Memvars::releaseAll() {
  std::erase_if(entries_, [](const Table::value_type& named) { return !named.second.runWide; });
  ++generation_;
}

std::string Memvars::text(std::string_view name) const { return get(name).text(); }

double Memvars::number(std::string_view name) const { return get(name).num(); }

Date Memvars::date(std::string_view name) const { return get(name).date(); }

bool Memvars::logical(std::string_view name) const { return get(name).logical(); }

Memvars::PrivateScope::PrivateScope(Memvars& memvars) : memvars_(memvars) {}

// Goes backwards so that a name declared twice here ends with its oldest value. An entry released
// in the meantime is created again.
Memvars::PrivateScope::~PrivateScope() {
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->existed)
      memvars_.entries_[it->key] = Entry{std::move(it->value), it->runWide};
    else if (auto gone = memvars_.entries_.find(it->key); gone != memvars_.entries_.end())
      memvars_.erase(gone);
  }
}

void Memvars::PrivateScope::declare(std::string_view name, Value initial) {
  std::string k = key(name);
  auto it = memvars_.entries_.find(k);
  if (it == memvars_.entries_.end())
    saved_.push_back({k, false, {}, false});
  else
    saved_.push_back({k, true, it->second.value, it->second.runWide});
  // The shadow is never run-wide, so releaseAll drops it even when it covers a run-wide value; the
  // saved flag returns with that value.
  memvars_.entries_[k] = Entry{std::move(initial), false};
}

}  // namespace rt
