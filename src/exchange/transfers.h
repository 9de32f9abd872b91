#pragma once

namespace exchange {

// TTausBEST: puts the case on which work area 1 stands, with its insurance
// lines (area 2) and order lines (area 3), into the tracking tables as if it
// were new, so that the next exchange carries it whole: one triple per record
// with a blank before image. `ask` first asks over the form (oCB) and lets the
// user choose the parts; otherwise all three go. A pre-need contract goes to
// tvbest, the lines always to tvv and tauftr. Area 1 is selected afterwards.
void TTausBEST(bool ask);

// TTausBVA: the same, without a question, for every case numbered from
// `nStart` to `nEnde` whose branch digit (the third of its six-place number)
// is `nFiliale`, with all their lines.
void TTausBVA(double nStart, double nEnde, int nFiliale);

}  // namespace exchange
