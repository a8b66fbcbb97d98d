// The least program a scripted session can start: reads standard input to its end and
// writes one line. scripts/time_sessions times the design programs against it.
#include <iostream>
#include <string>

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  long lines = 0;
  while (std::getline(std::cin, line)) ++lines;
  std::cout << "read " << lines << " lines\n";
  return 0;
}
