/*
 * Checks for a graphical session before constructing QApplication, which would abort the process
 * without a display.
 */
#include <QApplication>
#include <cstdio>

#include "app/program.h"
#include "rt/gui/session.h"

int main(int argc, char** argv) {
  if (!rt::gui::graphicalSession()) {
    std::fprintf(stderr, "Das Programm braucht eine grafische Sitzung: DISPLAY ist nicht gesetzt.\n");
    return 1;
  }
  QApplication application(argc, argv);
  return app::runProgram();
}
