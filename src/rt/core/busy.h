#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace rt {

// Long runs (record walks, index builds, packs) call busy() as they go. At
// most every twentieth of a second it calls the handler of the run, by which
// the console window shows what was written meanwhile; nothing else runs
// then, so the long run stays the one thing the program does. Without a
// handler it costs a test.
void busy();
// The same from a run that knows how far it is: at record `done` of its pass.
void busy(std::uint64_t done);
// Where the run last said it was.
std::uint64_t busyDone();

using BusyHandler = std::function<void()>;
// Returns the handler it replaces, so that a scope can put it back.
BusyHandler setBusyHandler(BusyHandler handler);

// A wait for something outside the program (another station's hold on a
// file): the time passes while the window stays drawn and answers the window
// system, and what the clerk types or clicks meanwhile is dropped, since it
// answers no question. Without a handler it sleeps.
void standBy(std::chrono::milliseconds time);

using StandByHandler = std::function<void(std::chrono::milliseconds time)>;
// Returns the handler it replaces, so that a scope can put it back.
StandByHandler setStandByHandler(StandByHandler handler);

}  // namespace rt
