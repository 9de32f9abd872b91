// qira-gendata ROOT [SCALE]: a new installation under ROOT filled with
// generated cases, lines, appointments and cash-book entries for measuring.
#include <iostream>
#include <string>

#include "generator.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "Aufruf: qira-gendata VERZEICHNIS [ANTEIL]\n"
                 "Legt unter VERZEICHNIS eine Installation mit erzeugten Daten an; ANTEIL 1 (Vorgabe) sind\n"
                 "100.000 Fälle mit 2.000.000 Rechnungszeilen, 500.000 Termine und Kassenbuch-Eintragungen.\n";
    return 2;
  }
  try {
    gendata::generate(argv[1], {argc == 3 ? std::stod(argv[2]) : 1.0},
                      [](std::string_view line) { std::cout << rt::cp850ToUtf8(line) << std::endl; });
  } catch (const rt::Error& error) {
    std::cerr << rt::cp850ToUtf8(error.what()) << "\n";
    return 1;
  }
  return 0;
}
