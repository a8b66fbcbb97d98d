#include "rigid_program.h"

int run_rigid_program(std::istream&, std::ostream&, std::ostream&, bool) { return 0; }
