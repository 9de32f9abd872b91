#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rt/core/value.h"

namespace rt {

// The program-wide named values. Names are case-insensitive. A run-wide value
// lives for the whole run; every other value goes when the working values are
// discarded. A private scope shadows names for the routines it calls and gives
// the earlier values back when it ends.
class Memvars {
 public:
  Memvars() = default;
  // Not copied: its recent lookups point into its own table.
  Memvars(const Memvars&) = delete;
  Memvars& operator=(const Memvars&) = delete;

  bool exists(std::string_view name) const;
  // An Unknown error when no such value exists.
  const Value& get(std::string_view name) const;
  const Value* find(std::string_view name) const;
  Value* find(std::string_view name);

  // Assigns, creating the value when it does not exist yet.
  void set(std::string_view name, Value value);
  // Creates the value with its default, or resets an existing one to it.
  void declare(std::string_view name, Value initial = {});
  // Like declare, for the values that live for the whole run.
  void declareRunWide(std::string_view name, Value initial = {});
  void release(std::string_view name);
  // Discards every value but the run-wide ones.
  void releaseAll();

  // Typed reads for code: a missing value or one of another type is an error.
  std::string text(std::string_view name) const;
  double number(std::string_view name) const;
  Date date(std::string_view name) const;
  bool logical(std::string_view name) const;

  class PrivateScope {
   public:
    explicit PrivateScope(Memvars& memvars);
    ~PrivateScope();
    PrivateScope(const PrivateScope&) = delete;
    PrivateScope& operator=(const PrivateScope&) = delete;
    // Creates the name for this scope and the routines it calls.
    void declare(std::string_view name, Value initial = {});

   private:
    struct Saved {
      std::string key;
      bool existed;
      Value value;
      bool runWide;
    };
    Memvars& memvars_;
    std::vector<Saved> saved_;
  };

 private:
  struct Entry {
    Value value;
    bool runWide = false;
  };
  // Hash and compare names case-blind, so that a name is looked up as it is
  // written, without an upper-case copy of it; names are stored in upper case.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
  };
  struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  using Table = std::unordered_map<std::string, Entry, NameHash, NameEqual>;
  // Where a name written at one place was found lately. Most lookups name a
  // value by a constant, and a run asks for the same few values again and
  // again: it finds them by where the name is written and a check of the name.
  struct Recent {
    const char* name = nullptr;
    std::array<char, 16> spelled{};  // the name as it stood there, to be compared byte for byte
    std::size_t size = 0;
    Table::value_type* found = nullptr;
    std::uint64_t generation = 0;
  };
  static std::string key(std::string_view name);
  Table::value_type* locate(std::string_view name) const;
  Entry& entry(std::string_view name);
  void erase(Table::const_iterator at);
  Table entries_;
  mutable std::array<Recent, 256> recent_{};  // by the top eight bits of a hash
  // Counts the values gone, whose places a recent lookup must not trust.
  std::uint64_t generation_ = 1;
};

// The one table of named values of the run.
// Inline: asked for at every named value a run reads.
inline Memvars& memvars() {
  static Memvars instance;
  return instance;
}

}  // namespace rt
