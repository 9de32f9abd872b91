#include "app/program.h"

#include <cstdio>

#include "app/subsystems.h"
#include "rt/core/error.h"
#include "rt/db/transaction.h"
#include "shell/shell.h"

namespace app {

namespace {

// A fault no handler took ends the run with its text, not with an abort.
int report(const rt::Error& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}

// A fault that reached main is shown by the handler in force first; whatever
// the handler does then, the run ends.
int fail(const rt::Error& error) {
  try {
    rt::answerError(error);
  } catch (const rt::ProgramEnd&) {
  } catch (const rt::Error&) {
  }
  return report(error);
}

// The main procedure, once the subsystems have registered their routines.
int runMain() {
  try {
    shell::MAIN();
    return 0;
  } catch (const rt::ProgramEnd& end) {
    return end.exitCode;
  } catch (const rt::Error& error) {
    return fail(error);
  }
}

// Whatever ended the run, every table is written and closed, and the
// station's scratch list goes.
int closeTables(int exitCode) {
  try {
    rt::db::closeAtEnd();
    return exitCode;
  } catch (const rt::Error& error) {
    int code = report(error);
    return exitCode == 0 ? code : exitCode;
  }
}

}  // namespace

int runProgram(const ConsoleSetup& consoleSetup) {
  registerSubsystems();
  rt::ErrorHandlerScope errorBox(shell::defaultErrorBox);
  shell::EngineSetup();
  const std::unique_ptr<QWidget> window = consoleSetup ? consoleSetup() : shell::ConsoleSetup();
  return closeTables(runMain());
}

}  // namespace app
