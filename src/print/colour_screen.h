#pragma once

namespace print {

// The colour settings screen: the six colours of the text screens in the
// settings table, made the console's colours at once when confirmed.
void FARBEN();

}  // namespace print
