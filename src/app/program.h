#pragma once

#include <QWidget>
#include <functional>
#include <memory>

namespace app {

using ConsoleSetup = std::function<std::unique_ptr<QWidget>()>;

// The program once Qt's application stands: every subsystem registered, the
// default error box, the table engines and the console window (made by
// `consoleSetup`, the shell's unless a test runs the program) set up, the
// main procedure run, every table closed. Its exit code.
int runProgram(const ConsoleSetup& consoleSetup = {});

}  // namespace app
