/* The floor of a process start on this machine: a C program, linked statically, that reads
   standard input to its end and writes one line. scripts/time_sessions times the design
   programs against it beside the trivial C++ program. */
#include <stdio.h>

int main(void) {
  char buffer[4096];
  long lines = 0;
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, stdin)) > 0) {
    for (size_t i = 0; i < n; ++i) lines += buffer[i] == '\n';
  }
  printf("read %ld lines\n", lines);
  return 0;
}
