#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace rt::testing {

// The threads of this process, this one among them: each by its name and id.
std::vector<std::string> threadsOfThisProcess();

// A fork of this process for a test's second station, made only while this
// thread is the process's only one: a thread that holds a lock at the fork
// (the memory allocator's, say) holds it in the child for ever. The threads
// that wait for work between runs are ended first. With any other thread
// left it does not fork: the test fails, naming the threads, and the result
// is -1, as for a fork the system refused.
pid_t forkAlone();

}  // namespace rt::testing
