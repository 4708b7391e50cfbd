// Broken contracts assert with a message; the fixture fails a test on an error it did not
// expect.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "TestWorld.h"

using namespace eng;

namespace {

class Plain : public Component {
 public:
  int value = 1;
};

// Declaring the copy constructor, even as deleted, suppresses the implicit default one, which
// AddComponent needs here.
class Unique : public Component {
 public:
  Unique() = default;
  Unique(const Unique&) = delete;
};

}  // namespace

// Covers a reference never set and one whose target was destroyed, through both -> and *. Each
// death check runs its statement in a child process, so the test carries on after the assert.
TEST(Contracts, NullRefDereferenceAsserts) {
  test::TestWorld t;
  Ref<Plain> empty;
  EXPECT_DEATH((void)empty->value, "Ref<T>: dereferenced while null or destroyed");
  auto& o = t.Create("o");
  Ref<Plain> r(o.AddComponent<Plain>());
  EXPECT_EQ(r->value, 1);
  t.world.Destroy(&o);
  t.Step();
  EXPECT_DEATH((void)(*r).value, "dereferenced while null or destroyed");
}

TEST(Contracts, InstantiatingAComponentThatCannotBeCopiedAsserts) {
  test::TestWorld t;
  auto& o = t.Create("template");
  Unique& u = o.AddComponent<Unique>();
  EXPECT_DEATH(t.world.Instantiate(u), "has no copy in the copied object");
}

// The world lives inside the block so that it is torn down while the macro is still collecting
// failures. A later check can still clear an error, so the verdict has to wait until then.
TEST(TestFixture, AnErrorTheTestDidNotExpectFailsIt) {
  EXPECT_NONFATAL_FAILURE(
      {
        test::TestWorld t;
        Log::Error("the floor is missing");
      },
      "unexpected error on the log: the floor is missing");
}

TEST(TestFixture, DeclaredOrCheckedErrorsAndWarningsPass) {
  test::TestWorld t;
  // A fragment is enough: "floor" covers the whole line logged next.
  t.ExpectErrorLog("floor");
  Log::Error("the floor is missing");
  Log::Error("no camera in the scene");
  EXPECT_TRUE(t.log.Contains("no camera")) << "a checked line counts as expected";
  Log::Warning("warnings never fail a test");
}
