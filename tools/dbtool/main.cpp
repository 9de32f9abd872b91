/*
 * Installs rt::expr, then runs the command line without the program name.
 */
#include <iostream>

#include "commands.h"
#include "rt/expr/expr.h"

int main(int argc, char** argv) {
  rt::expr::install();
  return dbtool::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
