/*
 * Runs a command through popen and gathers its output in blocks until fread gives 0, keeping zero
 * bytes.
 */
#include "rt/os/command_output_testing.h"

#include <cstdio>

namespace rt::os::testing {

std::string commandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

}  // namespace rt::os::testing
