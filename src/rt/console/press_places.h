#pragma once

#include <cstdint>
#include <map>

namespace rt::console {

// Where each key's press went, so that a key held down repeats only there.
// A place is the keyboard's whereabouts between two moves: a box opened or
// closed, the focus went to another field or window, the console read on to
// another field, prompt or screen. Once the keyboard has moved, a key
// pressed before repeats into nothing until it is released, so a held letter
// or Backspace repeats within its field, list, menu or browse, and a held
// Enter, Esc or answer letter is one press, whatever its press ended or opened.
// Presses are known by their times, which their repeats carry.
class PressPlaces {
 public:
  using Milliseconds = std::int64_t;

  // The keyboard went elsewhere.
  void moved() { ++place_; }
  // A press taken where the keyboard is now. A press seen before (a key the
  // window passed on to the console) keeps the place it went to first.
  void went(Milliseconds pressedAt);
  // A press taken by nothing (an Enter that went with an answer, a key too
  // soon for a last warning): its repeats go nowhere either.
  void wentNowhere(Milliseconds pressedAt);
  // Whether a repeat of the press at `pressedAt` goes: only while the
  // keyboard is where that press went. A press never taken repeats nowhere.
  [[nodiscard]] bool repeatGoes(Milliseconds pressedAt) const;

  void forget() { pressed_.clear(); }

 private:
  static constexpr std::uint64_t kNowhere = 0;
  // A key held down is among the last pressed: the platform's repeat stops
  // when another key goes down.
  static constexpr std::size_t kKept = 32;
  void keepLast();
  std::uint64_t place_ = kNowhere + 1;
  std::map<Milliseconds, std::uint64_t> pressed_;
};

}  // namespace rt::console
