// qira-setup ROOT: makes a new installation under ROOT.
#include <iostream>

#include "installation.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"

int main(int argc, char** argv) {
  using namespace rt::literals;
  if (argc != 2) {
    std::cerr << rt::cp850ToUtf8(
        "Aufruf: qira-setup VERZEICHNIS\n"
        "Legt unter VERZEICHNIS eine neue Installation an (die Laufwerksordner "
        "und C:\\QIRA\\ mit QZ, SERVER und TTFL, alle Tabellen leer mit ihren "
        "Index-Dateien, die Einstellungen mit ihren Vorgaben).\n"_cp850);
    return 2;
  }
  try {
    setup::buildInstallation(argv[1],
                             [](std::string_view table) { std::cout << "Tabelle " << rt::cp850ToUtf8(table) << "\n"; });
  } catch (const rt::Error& error) {
    std::cerr << rt::cp850ToUtf8("Die Installation unter "_cp850) << argv[1]
              << rt::cp850ToUtf8(" konnte nicht angelegt werden.\nVerzeichnis "_cp850) << rt::cp850ToUtf8(error.file())
              << ": " << rt::cp850ToUtf8(error.description()) << "\n";
    return 1;
  }
  std::cout << "Installation angelegt unter " << argv[1] << "\n";
  return 0;
}
