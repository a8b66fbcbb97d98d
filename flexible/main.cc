/*
 * Runs the flexible pavement program on the standard streams, flagging input that is not a
 * terminal.
 */
#include <unistd.h>

#include <iostream>

#include "flexible/flexible_program.h"

int main() {
  std::ios::sync_with_stdio(false);
  return ktz::flexible::run_flexible_program(std::cin, std::cout, std::cerr,
                                             isatty(STDIN_FILENO) == 0);
}
