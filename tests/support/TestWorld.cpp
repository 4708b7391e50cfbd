/*
 * Turns each log error line that the test neither expected nor checked into a failure of the
 * running test.
 */
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace eng::test {

TestWorld::ErrorCheck::~ErrorCheck() {
  for (const std::string& line : owner.log.UncheckedErrors(owner.expectedErrors_))
    ADD_FAILURE() << "unexpected error on the log: " << line
                  << "\n(a test that means it calls ExpectErrorLog(\"...\") or checks it with log.Contains)";
}

}  // namespace eng::test
