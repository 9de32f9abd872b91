// qira-setup ROOT [--firma FILE]: makes a new installation under ROOT, or
// completes one and writes the firm's data into it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "firm_questions.h"
#include "installation.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/transaction.h"

namespace {

using namespace rt::literals;

// Returns the exit status, so main can leave with "return usage()". Status 2 marks a wrong command
// line, 1 a run that failed.
int usage() {
  std::cerr << rt::cp850ToUtf8(
      "Aufruf: qira-setup VERZEICHNIS [--firma DATEI]\n"
      "Legt unter VERZEICHNIS eine neue Installation an (die Laufwerksordner "
      "und C:\\QIRA\\ mit QZ, SERVER und TTFL, alle Tabellen leer mit ihren "
      "Index-Dateien, die Einstellungen mit ihren Vorgaben, Hilfetexte, "
      "Briefvorlagen, Formulare und Startbild) oder ergänzt eine bestehende.\n"
      "--firma DATEI schreibt die Daten der Firma aus DATEI (UTF-8, je Zeile "
      "Schlüssel=Wert) in die Installation, auch in eine bestehende. Ohne sie "
      "fragt qira-setup an einem Terminal nach den Daten einer neuen "
      "Installation; sonst erhält sie die Daten der Beispielfirma.\n"_cp850);
  return 2;
}

// The root is printed as it was typed, while the error's own texts are in code page 850 and need
// converting. An error that names no file gets no file prefix.
int failed(const std::string& root, const rt::Error& error) {
  std::cerr << "Die Installation unter " << root << rt::cp850ToUtf8(" konnte nicht angelegt werden.\n"_cp850);
  if (!error.file().empty()) std::cerr << rt::cp850ToUtf8(error.file()) << ": ";
  std::cerr << rt::cp850ToUtf8(error.description()) << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> root;
  std::optional<std::string> firmFile;
  for (int n = 1; n < argc; ++n) {
    const std::string argument = argv[n];
    // The option takes the next argument whatever it looks like and skips it: with "ROOT --firma
    // F", n goes from 2 to 3 and the loop ends. As the last word it has no value and falls through
    // to usage(), as does a second directory. A repeated option overrides the earlier one.
    if (argument == "--firma" && n + 1 < argc)
      firmFile = argv[++n];
    else if (!argument.starts_with("-") && !root)
      root = argument;
    else
      return usage();
  }
  if (!root) return usage();
  try {
    // Stays empty for an existing installation or without a terminal, unless a file is given.
    std::optional<shell::Firm> firm;
    if (firmFile) {
      std::ifstream file(*firmFile, std::ios::binary);
      // On Linux a directory can be opened as a stream, so is_open() alone would let it through.
      if (!file.is_open() || std::filesystem::is_directory(*firmFile)) {
        std::cerr << "Die Datei " << *firmFile << rt::cp850ToUtf8(" kann nicht gelesen werden.\n"_cp850);
        return 1;
      }
      // Parsing comes before buildInstallation, so bad data ends the run with nothing created. The
      // inner catch names the firm file instead of the root.
      try {
        firm = shell::parseFirm(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
      } catch (const rt::Error& error) {
        std::cerr << "Die Datei " << *firmFile
                  << rt::cp850ToUtf8(" enthält Firmendaten, die das Programm nicht übernehmen kann:\n"_cp850)
                  << rt::cp850ToUtf8(error.description()) << "\nEs wurde nichts angelegt.\n";
        return 1;
      }
    } else if (::isatty(STDIN_FILENO) && setup::isNewInstallation(*root)) {
      firm = setup::askFirm(std::cin, std::cout);
    }
    setup::buildInstallation(
        *root, [](std::string_view made) { std::cout << rt::cp850ToUtf8(made) << "\n"; }, firm);
    // Inside the try, so that an rt::Error from here reaches failed() before success is reported.
    rt::db::closeAtEnd();
  } catch (const rt::Error& error) {
    return failed(*root, error);
  }
  std::cout << "Installation angelegt unter " << *root << "\n";
  return 0;
}
