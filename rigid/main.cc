#include <unistd.h>

#include <iostream>

#include "rigid/rigid_program.h"

int main() {
  std::ios::sync_with_stdio(false);
  return ktz::rigid::run_rigid_program(std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) == 0);
}
