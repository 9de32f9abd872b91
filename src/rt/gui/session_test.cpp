/*
 * Runs graphicalSession over a table of environments and afterwards restores the process's own
 * variables for whatever runs next.
 */
#include "rt/gui/session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace rt::gui {
namespace {

TEST(Session, IsThereWithADisplayOrANamedPlatform) {
  const char* const variables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  std::map<std::string, std::optional<std::string>> saved;
  for (const char* variable : variables) {
    const char* value = std::getenv(variable);
    // Copied, because a later setenv may invalidate getenv's pointer; nullopt keeps an unset
    // variable apart from an empty one.
    saved[variable] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  const struct {
    const char* display;
    const char* wayland;
    const char* platform;
    bool session;
  } cases[] = {
      {nullptr, nullptr, nullptr, false},    {"", "", "", false},
      {":29", nullptr, nullptr, true},       {nullptr, "wayland-0", nullptr, true},
      {nullptr, nullptr, "offscreen", true},
  };
  for (const auto& c : cases) {
    const char* values[] = {c.display, c.wayland, c.platform};
    // Every row sets or clears all three variables, so nothing carries over from the row before.
    for (int i = 0; i < 3; ++i) {
      if (values[i])
        setenv(variables[i], values[i], 1);
      else
        unsetenv(variables[i]);
    }
    // EXPECT, unlike ASSERT, goes on after a failure, so the restoring loop below still runs.
    EXPECT_EQ(graphicalSession(), c.session) << (c.display ? c.display : "-") << (c.wayland ? c.wayland : "-");
  }
  for (const auto& [variable, value] : saved) {
    if (value)
      setenv(variable.c_str(), value->c_str(), 1);
    else
      unsetenv(variable.c_str());
  }
}

}  // namespace
}  // namespace rt::gui
