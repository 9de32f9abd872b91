// The whole program's registry: every name the code calls by name is
// registered once every subsystem has registered its routines, but for the
// routines of subsystems not built yet. A misspelt name fails here, not in
// front of a user.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/subsystems.h"
#include "rt/expr/registry.h"

namespace app {
namespace {

// Routine names are matched without regard to case, as the registry does.
struct NoCase {
  bool operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
      return std::toupper(x) < std::toupper(y);
    });
  }
};

// The routines of subsystems not built yet, which the code already calls by
// name. Each subsystem that lands takes its names out; then the list is empty.
const std::set<std::string, NoCase> kNotBuiltYet = {};

// The ways the code calls a routine by name, the name as a literal.
const std::regex kCallsByName[] = {
    std::regex(R"re((?:callIfRegistered|callChosen|callSilently|chosenIsBuiltIn)\(\s*"([^"]+)")re"),
    std::regex(R"re(byName\(\s*"([^"]+)")re"),
    std::regex(R"re(routines\(\)\s*\.\s*(?:call|has|find|entry)\(\s*"([^"]+)")re"),
    std::regex(R"re(RunDosWin\([^,()]*,\s*"([^"]+)")re"),
    std::regex(R"re(searchRoutine\s*=\s*"([^"]+)")re"),
    std::regex(R"re(printLines\(\s*"([^"]+)")re"),
    std::regex(R"re(textModeLetter\(\s*"([^"]+)")re"),
};

bool isTestCode(const std::filesystem::path& file) {
  const std::string name = file.stem().string();
  return name.ends_with("_test") || name.ends_with("_testing") || name.ends_with("_fuzz");
}

// Each name with the first file that calls it.
std::map<std::string, std::string, NoCase> namesCalled() {
  std::map<std::string, std::string, NoCase> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(QIRA_SOURCE_DIR)) {
    const std::filesystem::path& file = entry.path();
    if (!entry.is_regular_file() || (file.extension() != ".cpp" && file.extension() != ".h") || isTestCode(file))
      continue;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (const std::regex& call : kCallsByName)
      for (std::sregex_iterator match(source.begin(), source.end(), call), end; match != end; ++match)
        names.emplace((*match)[1].str(), std::filesystem::relative(file, QIRA_SOURCE_DIR).string());
  }
  return names;
}

TEST(Registry, EveryNameCalledIsRegisteredOrNotBuiltYet) {
  registerSubsystems();
  const auto called = namesCalled();
  ASSERT_GT(called.size(), 20u) << "the calls by name were not found in " << QIRA_SOURCE_DIR;
  for (const auto& [name, file] : called) {
    if (kNotBuiltYet.contains(name))
      EXPECT_FALSE(rt::expr::routines().has(name)) << name << " is built now: take it out of the list";
    else
      EXPECT_TRUE(rt::expr::routines().has(name)) << name << ", called in " << file << ", is not registered";
  }
  for (const std::string& name : kNotBuiltYet)
    EXPECT_TRUE(called.contains(name)) << name << " is called nowhere: take it out of the list";
}

}  // namespace
}  // namespace app
