#pragma once

namespace shell {

// EROFF: the start banner on the cleared console at column 18: the program's
// name in a single box, the firm with its address from the settings in a
// double box, a notice in a single box below.
void EROFF();

}  // namespace shell
