// Lookups by tag and by type read the world's index: they must answer exactly what a walk
// over every object would, in creation order, through tag changes, destroys and copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"

using namespace eng;

namespace {

class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};
// Not a Component, so a lookup by this type has to get from the component to an unrelated base.
// The virtual destructor makes the type polymorphic, which a dynamic_cast needs.
class Interface {
 public:
  virtual ~Interface() = default;
};
class WithInterface : public Component, public Interface {};

std::vector<std::string> Names(const std::vector<SceneObject*>& list) {
  std::vector<std::string> out;
  for (SceneObject* o : list) out.push_back(o->Name());
  return out;
}

// Needs Owner() on T, so it works for component types but not for Interface, whose results are
// checked by size alone.
template <class T>
std::vector<std::string> NamesOf(const std::vector<T*>& list) {
  std::vector<std::string> out;
  for (T* c : list) out.push_back(c->Owner().Name());
  return out;
}

}  // namespace

TEST(FindIndex, TagsFollowRetagsDestroysAndCopiesInCreationOrder) {
  test::TestWorld t;
  SceneObject& a = t.Create("a");
  SceneObject& b = t.Create("b");
  SceneObject& c = t.Create("c");
  c.SetTag("Enemy");
  a.SetTag("Enemy");  // tagged later than c, created earlier: still listed first
  EXPECT_EQ(Names(t.world.FindObjectsWithTag("Enemy")), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(t.world.FindWithTag("Enemy"), &a);
  // A retag must both leave the old list and enter the new one; the checks below look at each
  // side.
  a.SetTag("Player");
  EXPECT_EQ(Names(t.world.FindObjectsWithTag("Enemy")), (std::vector<std::string>{"c"}));
  EXPECT_EQ(t.world.FindWithTag("Player"), &a);
  // b was never given a tag, so it answers to the default one.
  EXPECT_EQ(Names(t.world.FindObjectsWithTag("Untagged")), (std::vector<std::string>{"b"}));

  // The copy takes over the tag without a SetTag call in the test, and is listed last because it
  // was created last.
  SceneObject& copy = t.world.Instantiate(c);
  EXPECT_EQ(Names(t.world.FindObjectsWithTag("Enemy")), (std::vector<std::string>{"c", "c(Clone)"}));
  c.SetActive(false);
  EXPECT_EQ(t.world.FindWithTag("Enemy"), &copy) << "inactive objects are not found";
  t.world.Destroy(&copy);
  EXPECT_EQ(t.world.FindWithTag("Enemy"), &copy) << "findable for the rest of the frame";
  t.Step();
  // Neither candidate is left: the copy went at the end of the step and c is still inactive.
  EXPECT_EQ(t.world.FindWithTag("Enemy"), nullptr);
  // Reactivating is enough to be found again; the tag was kept while c was inactive.
  c.SetActive(true);
  EXPECT_EQ(t.world.FindWithTag("Enemy"), &c);
  EXPECT_EQ(t.world.FindWithTag("Nobody"), nullptr);
  (void)b;
}

TEST(FindIndex, TypesIncludeDerivedTypesAndInterfacesInCreationOrder) {
  test::TestWorld t;
  Derived& d1 = t.Create("d1").AddComponent<Derived>();
  t.Create("o1").AddComponent<Other>();
  Base& b1 = t.Create("b1").AddComponent<Base>();
  // A query cached now must see a type that appears only later.
  EXPECT_EQ(NamesOf(t.world.FindObjectsOfType<Base>()), (std::vector<std::string>{"d1", "b1"}));
  // Asked before any implementing type exists, so the empty answer must not stick once
  // WithInterface is added.
  EXPECT_EQ(t.world.FindObjectsOfType<Interface>().size(), 0u);
  t.Create("i1").AddComponent<WithInterface>();
  Derived& d2 = t.Create("d2").AddComponent<Derived>();
  // d2 shares a type with d1 but comes after b1. Joining the lists type by type would give d1, d2,
  // b1, so results have to be merged by creation order.
  EXPECT_EQ(NamesOf(t.world.FindObjectsOfType<Base>()), (std::vector<std::string>{"d1", "b1", "d2"}));
  EXPECT_EQ(t.world.FindObjectsOfType<Interface>().size(), 1u);
  EXPECT_EQ(t.world.FindObjectOfType<Base>(), &d1);
  EXPECT_EQ(t.world.FindObjectOfType<Derived>(), &d1);

  d1.Owner().SetActive(false);
  EXPECT_EQ(t.world.FindObjectOfType<Base>(), &b1) << "the earliest active one across types";
  // Passing true includes inactive objects, which makes d1 the earliest again.
  EXPECT_EQ(t.world.FindObjectOfType<Base>(true), &d1);
  EXPECT_EQ(NamesOf(t.world.FindObjectsOfType<Base>(true)), (std::vector<std::string>{"d1", "b1", "d2"}));

  // Every Derived destroyed: the type's list is empty, then the type comes back.
  t.world.Destroy(&d1.Owner());
  // Destroy only takes full effect in the step below, so the lists are checked after it.
  t.world.Destroy(&d2.Owner());
  t.Step();
  EXPECT_EQ(t.world.FindObjectOfType<Derived>(), nullptr);
  EXPECT_EQ(NamesOf(t.world.FindObjectsOfType<Base>()), (std::vector<std::string>{"b1"}));
  t.Create("d3").AddComponent<Derived>();
  EXPECT_EQ(NamesOf(t.world.FindObjectsOfType<Base>()), (std::vector<std::string>{"b1", "d3"}));
  EXPECT_EQ(NamesOf(t.world.FindObjectsOfType<Derived>()), (std::vector<std::string>{"d3"}));
}

// The reverse of the case above: here Base is first asked for when Derived is known but has no
// components. Leaving the empty type out of the remembered answer would hide "d again".
TEST(FindIndex, AQueryFirstMadeWhileATypeHasNoneSeesItsNextComponent) {
  test::TestWorld t;
  SceneObject& o = t.Create("d");
  o.AddComponent<Derived>();
  t.world.Destroy(&o);
  t.Step();  // Derived's list exists and is empty
  EXPECT_TRUE(t.world.FindObjectsOfType<Base>().empty());
  t.Create("d again").AddComponent<Derived>();
  EXPECT_EQ(NamesOf(t.world.FindObjectsOfType<Base>()), (std::vector<std::string>{"d again"}));
}

namespace {
// Changes the tag while its object is already being torn down, the moment at which an index could
// list it anew.
class RetagsOnDestroy : public Component {
 public:
  void OnDestroy() override { Owner().SetTag("Gone"); }
};
}  // namespace

// An entry added at that point would outlive the object and leave a dangling pointer. The lookup
// is made right after the immediate destroy and again after a step, so neither moment may show it.
TEST(FindIndex, ATagChangedInsideOnDestroyListsNothing) {
  test::TestWorld t;
  SceneObject& o = t.Create("o");
  o.AddComponent<RetagsOnDestroy>();
  t.world.DestroyImmediate(&o);
  EXPECT_TRUE(t.world.FindObjectsWithTag("Gone").empty());
  t.Step();
  EXPECT_EQ(t.world.FindWithTag("Gone"), nullptr);
}
