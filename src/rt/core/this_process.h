#pragma once

namespace rt {

// This process's id, known without asking the system each time; a child
// forked from it knows its own from the fork on. What a process keeps that
// a forked child must not take over (waiting threads, watches, its list of
// scratch files) asks it before each use.
int thisProcess();

}  // namespace rt
