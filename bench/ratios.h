#pragma once

namespace bench {

// Runs the registered benchmarks, named "<operation>/<contender>", and then
// prints for each operation how each contender's time compares with the
// first one run (the engine), the fastest of repeated runs. --scale=X runs
// every size at that share; a benchmark that reports an error fails the run.
int runWithRatios(int argc, char** argv);

// Takes --scale=X out of the arguments, for a run that makes its tables first.
void takeScale(int& argc, char** argv);

}  // namespace bench
