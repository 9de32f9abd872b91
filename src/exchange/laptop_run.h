#pragma once

#include <string>

namespace exchange {

// TTPRO5CS: carries what the laptop recorded and has not sent from its
// tables in `cClient` (default C:\QIRA\) into the office's in `cServer`
// (default the data directory), step by step: cases, pre-need contracts,
// addresses, order lines, insurance lines. Records made on the laptop get
// their office key in a dialogue from row 6 down. Each step holds its tables
// for exclusive use; one that cannot be opened ends the run with an Error,
// and the next run takes up where it broke off. In local work without the
// staging directory, and on the office's own directory, it only asks for a
// restart in network work.
void TTPRO5CS(std::string cServer = {}, std::string cClient = {});

}  // namespace exchange
