#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace eng::detail {

// Straight to stderr, not through the log: the log's sink may be a test capture or the very
// thing whose contract broke, and the line must survive the abort.
void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "assertion failed: %s: %s (%s:%d)\n", condition, message, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace eng::detail
