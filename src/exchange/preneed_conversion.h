#pragma once

namespace exchange {

// VorVertrag_wird_Vertrag: the one-time conversion of the pre-need contracts
// into cases. Contracts above 899999 move down by 200000, those from 200000
// to 299999 up by 600000, their insurance, order and work lines with them;
// then every contract from 700000 to 899999 is appended to the cases. The
// pre-need table is backed up as vbestbak first, and a backup in C:\QIRA\ or
// in the data directory stops any later run. Numbers that would end up twice
// among the cases are listed and nothing changes; so does any answer but "j"
// to its question, after which the check run follows without one.
void VorVertrag_wird_Vertrag();

}  // namespace exchange
