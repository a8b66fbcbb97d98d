#include "fuzz/shell_guard.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

// Declared as the C library declares it; <unistd.h> is left out so that this definition is
// the only one in sight.
extern "C" int execl(const char* path, const char* arg, ...) noexcept {
  (void)path;
  (void)arg;
  const int fd = open(ktz_fuzz::kShellCommandMarker, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  (void)fd;
  errno = EACCES;
  return -1;
}
