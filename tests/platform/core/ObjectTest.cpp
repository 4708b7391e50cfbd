// References, destruction, finding, copies and event lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"

using namespace eng;

namespace {

// Builds small object trees, wires them together through Holder and checks what the wiring reads
// after a destroy or a copy. Holder has one member for each kind of link a copy must handle:
// object, transform, component, a vector of references and an event list. Receive adds up its
// arguments, so a test can tell which instance an event reached. Destroy takes effect during Step,
// so the destruction tests look at handles after a Step. The layer test uses no world and works on
// the layer functions directly.
class Holder : public Component {
 public:
  Ref<SceneObject> target;
  Ref<Transform> targetTransform;
  Ref<Holder> peer;
  std::vector<Ref<SceneObject>> list;
  EventList<int> onValue;
  int received = 0;
  void Receive(int v) { received += v; }
};

class NoCopy : public Component {
 public:
  // Declaring the deleted copy constructor suppresses the implicit default one, and AddComponent
  // without arguments needs it.
  NoCopy() = default;
  NoCopy(const NoCopy&) = delete;
};

}  // namespace

TEST(Objects, RefReadsNullFromTheFrameAfterDestroyAndChildrenGoWithTheParent) {
  test::TestWorld t;
  auto& parent = t.Create("parent");
  auto& child = t.Create("child", &parent);
  auto& h = child.AddComponent<Holder>();
  Ref<SceneObject> p(parent), c(child);
  Ref<Holder> hr(h);
  Ref<Transform> tr(child.GetTransform());

  // Only the parent is named, yet the handles to the child, its component and its transform must
  // all go null with it.
  t.world.Destroy(&parent);
  EXPECT_TRUE(p && c && hr && tr) << "usable for the rest of the frame";
  EXPECT_EQ(t.world.Find("parent"), &parent) << "still findable this frame";
  t.Step();
  EXPECT_FALSE(p);
  EXPECT_FALSE(c);
  EXPECT_FALSE(hr);
  EXPECT_FALSE(tr);
  EXPECT_EQ(t.world.Find("child"), nullptr);
  EXPECT_EQ(t.world.FindObjectOfType<Holder>(), nullptr);
}

TEST(Objects, DestroyingAComponentKeepsTheObject) {
  test::TestWorld t;
  auto& o = t.Create("o");
  Ref<Holder> h(o.AddComponent<Holder>());
  t.world.Destroy(h.Get());
  t.Step();
  EXPECT_FALSE(h);
  EXPECT_EQ(o.GetComponent<Holder>(), nullptr);
  EXPECT_TRUE(o.Alive());
}

TEST(Objects, CopyRepointsReferencesInsideTheTreeAndKeepsThoseOutside) {
  test::TestWorld t;
  auto& outside = t.Create("outside");
  auto& root = t.Create("root");
  auto& inner = t.Create("inner", &root);
  auto& rootHolder = root.AddComponent<Holder>();
  auto& innerHolder = inner.AddComponent<Holder>();
  rootHolder.target = Ref<SceneObject>(inner);
  rootHolder.targetTransform = Ref<Transform>(inner.GetTransform());
  rootHolder.peer = Ref<Holder>(innerHolder);
  // Mixes a reference inside the tree with one outside it, so the copy has to decide for each
  // element and not for the whole vector.
  rootHolder.list = {Ref<SceneObject>(inner), Ref<SceneObject>(outside)};
  innerHolder.target = Ref<SceneObject>(outside);
  // The bound target is inside the tree, so the copied event must call the copied inner Holder;
  // otherwise Invoke(5) on the copy would add 5 to the original.
  rootHolder.onValue.BindMethod(&innerHolder, &Holder::Receive);

  SceneObject& copy = t.world.Instantiate(root);
  auto* copyRoot = copy.GetComponent<Holder>();
  SceneObject* copyInner = copy.GetTransform().Find("inner") ? &copy.GetTransform().Find("inner")->Owner() : nullptr;
  ASSERT_NE(copyInner, nullptr);
  auto* copyInnerHolder = copyInner->GetComponent<Holder>();

  // Only the root of a copy gets the "(Clone)" suffix; inner objects keep their names, which is
  // what lets Find("inner") work above.
  EXPECT_EQ(copy.Name(), "root(Clone)");
  EXPECT_EQ(copyInner->Name(), "inner");
  EXPECT_EQ(copyRoot->target.Get(), copyInner);
  EXPECT_EQ(copyRoot->targetTransform.Get(), &copyInner->GetTransform());
  EXPECT_EQ(copyRoot->peer.Get(), copyInnerHolder);
  EXPECT_EQ(copyRoot->list[0].Get(), copyInner);
  EXPECT_EQ(copyRoot->list[1].Get(), &outside);
  EXPECT_EQ(copyInnerHolder->target.Get(), &outside);
  EXPECT_EQ(rootHolder.target.Get(), &inner) << "the template is untouched";

  copyRoot->onValue.Invoke(5);
  EXPECT_EQ(copyInnerHolder->received, 5);
  EXPECT_EQ(innerHolder.received, 0);
  EXPECT_EQ(copyRoot->onValue.SceneListenerCount(), 1);
}

// A tree with hundreds of references (past the few a copy keeps in a plain list), copied twice
// in a row: every reference inside lands in its own copy, those outside stay.
TEST(Objects, BigCopiesRepointEveryReferenceInsideTheirTree) {
  test::TestWorld t;
  auto& outside = t.Create("outside");
  auto& root = t.Create("root");
  std::vector<SceneObject*> kids;
  for (int i = 0; i < 300; ++i) kids.push_back(&t.Create("k" + std::to_string(i), &root));
  for (int i = 0; i < 300; ++i) {
    auto& h = kids[static_cast<size_t>(i)]->AddComponent<Holder>();
    // Forms a ring: k0 points to k1 and so on, and k299 points back to k0 because (299 + 1) % 300
    // is 0. Many targets therefore come later in the tree than the object that refers to them.
    h.target = Ref<SceneObject>(*kids[static_cast<size_t>((i + 1) % 300)]);
    h.list = {Ref<SceneObject>(root), Ref<SceneObject>(outside)};
  }
  // The second round would show references still pointing into the first copy.
  for (int round = 0; round < 2; ++round) {
    SceneObject& copy = t.world.Instantiate(root);
    // Has to be an ASSERT, since the loop below indexes children 0 to 299.
    ASSERT_EQ(copy.ChildCount(), 300);
    int wrong = 0;
    for (int i = 0; i < 300; ++i) {
      auto* h = copy.Child(i)->GetComponent<Holder>();
      // Each failed comparison adds 1, so up to 900 checks in a round end in one reported number
      // instead of hundreds of messages.
      wrong += h->target.Get() != copy.Child((i + 1) % 300);
      wrong += h->list[0].Get() != &copy;
      wrong += h->list[1].Get() != &outside;
    }
    EXPECT_EQ(wrong, 0) << "round " << round;
  }
  EXPECT_EQ(kids[0]->GetComponent<Holder>()->target.Get(), kids[1]) << "the template is untouched";
}

TEST(Objects, UncopyableComponentIsLeftOutWithAnError) {
  test::TestWorld t;
  auto& o = t.Create("o");
  o.AddComponent<NoCopy>();
  o.AddComponent<Holder>();
  SceneObject& copy = t.world.Instantiate(o);
  EXPECT_EQ(copy.GetComponent<NoCopy>(), nullptr);
  EXPECT_NE(copy.GetComponent<Holder>(), nullptr);
  // The single error belongs to NoCopy; Holder is copied without one.
  EXPECT_EQ(t.log.ErrorCount(), 1);
}

TEST(Objects, FindByTagNameAndTypeInCreationOrderActiveOnly) {
  test::TestWorld t;
  auto& a = t.Create("a");
  auto& b = t.Create("b");
  // c sits under b, so it is looked up by the path "b/c".
  auto& c = t.Create("c", &b);
  a.SetTag("Player");
  c.SetTag("Player");
  a.AddComponent<Holder>();
  c.AddComponent<Holder>();
  // Both a and c carry the tag; a wins because it was created first, and c is returned once a is
  // inactive.
  EXPECT_EQ(t.world.FindWithTag("Player"), &a);
  EXPECT_EQ(t.world.FindObjectsWithTag("Player").size(), 2u);
  EXPECT_EQ(t.world.Find("b/c"), &c);
  a.SetActive(false);
  EXPECT_EQ(t.world.FindWithTag("Player"), &c);
  EXPECT_EQ(t.world.FindObjectsOfType<Holder>().size(), 1u);
  // Passing true counts inactive objects too, so a's Holder is found again: 2 instead of 1.
  EXPECT_EQ(t.world.FindObjectsOfType<Holder>(true).size(), 2u);
  EXPECT_EQ(t.world.Find("a"), nullptr);
  EXPECT_EQ(a.Tag(), "Player");
  EXPECT_EQ(b.Tag(), "Untagged");
}

TEST(Objects, EventListCountsSceneListenersAndSkipsDestroyedTargets) {
  test::TestWorld t;
  auto& o = t.Create("o");
  auto& src = o.AddComponent<Holder>();
  auto& other = t.Create("other");
  auto& dst = other.AddComponent<Holder>();
  src.onValue.BindMethod(&dst, &Holder::Receive);
  int runtime = 0;
  auto id = src.onValue.AddListener([&](int v) { runtime += v; });
  src.onValue.Invoke(2);
  EXPECT_EQ(dst.received, 2);
  EXPECT_EQ(runtime, 2);
  // With the lambda removed and the bound target destroyed, Invoke(3) has nobody left to call, so
  // runtime stays at 2.
  src.onValue.RemoveListener(id);
  t.world.Destroy(&other);
  t.Step();
  src.onValue.Invoke(3);
  EXPECT_EQ(runtime, 2);
  // The count covers bound entries, not live targets, so the entry for the destroyed object still
  // counts. The lambda was not part of it either.
  EXPECT_EQ(src.onValue.SceneListenerCount(), 1);
}

TEST(Objects, LayersAndMasks) {
  EXPECT_EQ(layers::NameToLayer("Default"), 0);
  EXPECT_EQ(layers::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(layers::NameToLayer("UI"), 5);
  EXPECT_EQ(layers::NameToLayer("nope"), -1);
  EXPECT_FALSE(layers::Contains(layers::kDefaultRaycastLayers, 2));
  EXPECT_TRUE(layers::Contains(layers::kDefaultRaycastLayers, 0));
  // Layer 2 already has the name "Ignore Raycast", so Define refuses it, while 9 is accepted.
  EXPECT_FALSE(layers::Define(2, "Mine"));
  EXPECT_TRUE(layers::Define(9, "Placed"));
  // An unknown name adds no bit: layers 0 and 9 give 1 + 512 = 513.
  EXPECT_EQ(layers::GetMask({"Default", "Placed", "unknown"}), (1u << 0) | (1u << 9));
}
