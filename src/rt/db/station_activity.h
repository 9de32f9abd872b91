#pragma once

#include <string>

namespace rt::db {

// What this station does, for a scope: the list of what it holds names the
// innermost scope's text, and once that scope ends, however it ends, the
// text of the scope around it, as it stands then. Scopes nest as the steps
// that make them.
class StationActivity {
 public:
  explicit StationActivity(std::string activity);
  // Names on what is named now, until the scope says more.
  StationActivity();
  ~StationActivity();
  StationActivity(const StationActivity&) = delete;
  StationActivity& operator=(const StationActivity&) = delete;

  // The scope's text from now on; named while no scope within it runs.
  void say(std::string activity);
  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// What this station names now; empty while it names nothing.
[[nodiscard]] const std::string& stationActivity();

}  // namespace rt::db
