#pragma once

namespace print {

// The standard frame of a text screen: the firm line, the currency and work
// mode, and the double-line boxes of header and body. Screens write their
// number at row 2, column 2 and their title in row 2 after it.
void BILD();

}  // namespace print
