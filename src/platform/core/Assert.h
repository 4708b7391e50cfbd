#pragma once
// ENG_ASSERT(condition, message): the check for a broken contract inside our own code (a null
// Ref dereferenced, an index out of range, a per-world handle used with no world). When the
// condition is false it writes "assertion failed: <condition>: <message> (file:line)" to
// stderr and aborts the process; tests pin it with EXPECT_DEATH.
//
// It is on in every build, debug, test and release alike: the checks sit at the engine's entry
// points and cost one compare each, and a broken contract that went on in a shipped build
// would crash or corrupt state later, far from its cause. It is never used for run-time
// outcomes (a missing file, a failed download or write, content a scene lacks): those log the
// game's message or return a status, and the program carries on.
namespace eng::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace eng::detail

#define ENG_ASSERT(condition, message)                                                      \
  do {                                                                                      \
    if (!(condition)) ::eng::detail::AssertFailed(#condition, message, __FILE__, __LINE__); \
  } while (false)
