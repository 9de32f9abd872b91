#pragma once

namespace exchange {

// RepTBest: a case tracking table put into C:\QIRA\REP\ as tbest is written
// anew as tbrep beside it, each triple made of the case number alone and its
// after image twice, so that applying it sets every case to its last state.
// The program ends afterwards; without the table nothing happens.
void RepTBest();

}  // namespace exchange
