// qira-gendata ROOT [SCALE]: a new installation under ROOT filled with a
// generated firm, for measuring and for trying every screen.
#include <cstdlib>
#include <iostream>
#include <string>

#include "generator.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/transaction.h"

int main(int argc, char** argv) {
  char* end = nullptr;
  const double scale = argc == 3 ? std::strtod(argv[2], &end) : 1.0;
  // An option typed as the folder would fill a folder of that name.
  const bool option = argc >= 2 && argv[1][0] == '-';
  if (argc < 2 || argc > 3 || option || (argc == 3 && (*end != '\0' || !(scale > 0)))) {
    std::cerr << "Aufruf: qira-gendata VERZEICHNIS [ANTEIL]\n"
                 "Legt unter VERZEICHNIS eine Installation mit erzeugten Daten an; ANTEIL (eine Zahl über 0,\n"
                 "mit Punkt) 1 ist die Vorgabe: 100.000 Fälle mit 2.000.000 Rechnungszeilen, 500.000 Termine\n"
                 "und Kassenbuch-Eintragungen.\n";
    return 2;
  }
  try {
    gendata::generate(argv[1], {scale}, [](std::string_view line) { std::cout << rt::cp850ToUtf8(line) << std::endl; });
    rt::db::closeAtEnd();
  } catch (const rt::Error& error) {
    std::cerr << rt::cp850ToUtf8(error.what()) << "\n";
    return 1;
  }
  return 0;
}
