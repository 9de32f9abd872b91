#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace rt::gui {

// Text crosses into Qt here: CP850 bytes inside the program, Unicode in the widgets.
QString toQt(std::string_view cp850);
// Characters outside CP850 become '?'.
std::string fromQt(const QString& text);

// A caption with "~" before its mnemonic letter ("~Speichern") as Qt writes it
// ("&Speichern"); a literal "&" is doubled so that it stays a character.
QString mnemonicCaption(std::string_view cp850);

}  // namespace rt::gui
