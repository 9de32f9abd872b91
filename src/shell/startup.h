#pragma once

#include <memory>

class QWidget;

namespace shell {

// The table layer's settings for the run: shared opens, exact seeks.
void EngineSetup();

// The console window of the run, titled with the program's name and the firm,
// the console in force drawn in it; it lives as long as the caller keeps it.
std::unique_ptr<QWidget> ConsoleSetup();

// The main procedure: set-up of the run, start dialog, start-up tail, main
// menu until the user ends the program.
void MAIN();

}  // namespace shell
