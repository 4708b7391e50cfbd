// Roots and children in order while items are taken out at either end or in the middle.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestWorld.h"
#include "platform/core/OwnedList.h"

using namespace eng;

namespace {

std::vector<int> Values(const OwnedList<int>& list) {
  std::vector<int> out;
  for (const auto& p : list) out.push_back(*p);
  return out;
}

std::vector<std::string> ChildNames(const SceneObject& o) {
  std::vector<std::string> out;
  for (int i = 0; i < o.ChildCount(); ++i) out.push_back(o.Child(i)->Name());
  return out;
}

}  // namespace

TEST(OwnedList, TakingKeepsTheOrderOfTheRest) {
  OwnedList<int> list;
  std::vector<const int*> items;
  for (int i = 0; i < 10; ++i) {
    list.push_back(std::make_unique<int>(i));
    items.push_back(list.back().get());
  }
  EXPECT_EQ(*list.Take(0), 0);                       // front
  EXPECT_EQ(*list.Take(list.IndexOf(items[2])), 2);  // front half
  EXPECT_EQ(*list.Take(list.IndexOf(items[9])), 9);  // back
  EXPECT_EQ(*list.Take(list.IndexOf(items[6])), 6);  // back half
  EXPECT_EQ(Values(list), (std::vector<int>{1, 3, 4, 5, 7, 8}));
  EXPECT_EQ(list.IndexOf(items[0]), list.size()) << "a taken item is not found";
  int other = 0;
  EXPECT_EQ(list.IndexOf(&other), list.size());
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list.IndexOf(list[i].get()), i);

  list.insert(0, std::make_unique<int>(10));
  list.insert(3, std::make_unique<int>(11));
  EXPECT_EQ(Values(list), (std::vector<int>{10, 1, 3, 11, 4, 5, 7, 8}));
  // Many taken at the front, then more added: the emptied front is reused, order holds.
  while (list.size() > 2) list.Take(0);
  for (int i = 20; i < 25; ++i) list.push_back(std::make_unique<int>(i));
  EXPECT_EQ(Values(list), (std::vector<int>{7, 8, 20, 21, 22, 23, 24}));
  std::vector<int> reversed;
  for (auto it = list.rbegin(); it != list.rend(); ++it) reversed.push_back(**it);
  EXPECT_EQ(reversed, (std::vector<int>{24, 23, 22, 21, 20, 8, 7}));
  while (!list.empty()) list.Take(list.size() - 1);
  EXPECT_EQ(list.begin(), list.end());
}

// Rows taken from the middle in order, forwards and backwards, mixed with every other use of
// the list, against a plain vector doing the same.
TEST(OwnedList, RowsTakenFromTheMiddleKeepEverythingInOrder) {
  OwnedList<int> list;
  std::vector<int> model;
  std::vector<const int*> items;  // by value
  int next = 0;
  auto add = [&] {
    list.push_back(std::make_unique<int>(next));
    items.push_back(list.back().get());
    model.push_back(next++);
  };
  auto take = [&](int value) {
    const size_t at = list.IndexOf(items[static_cast<size_t>(value)]);
    ASSERT_LT(at, list.size()) << value;
    EXPECT_EQ(*list.Take(at), value);
    std::erase(model, value);
  };
  for (int i = 0; i < 300; ++i) add();
  for (int v = 100; v < 160; ++v) take(v);  // a row forwards
  EXPECT_EQ(list.size(), model.size());
  for (int v = 239; v >= 200; --v) take(v);  // a row backwards
  EXPECT_EQ(list.IndexOf(items[170]), 110u) << "found across the gap";
  take(60);  // somewhere else: the gap closes first
  EXPECT_EQ(Values(list), model);
  for (int v = 161; v < 190; v += 2) take(v);  // not beside each other
  list.insert(120, std::make_unique<int>(next));
  items.push_back(list[120].get());
  model.insert(model.begin() + 120, next++);
  for (int v = 250; v < 270; ++v) take(v);
  add();
  EXPECT_EQ(Values(list), model);
  for (size_t i = 0; i < model.size(); ++i) {
    EXPECT_EQ(*list[i], model[i]);
    EXPECT_EQ(list.IndexOf(list[i].get()), i);
  }
  // A row that runs to the back, then everything from the middle outwards.
  for (int v = model[model.size() - 30]; v < next; ++v)
    if (std::find(model.begin(), model.end(), v) != model.end()) take(v);
  EXPECT_EQ(Values(list), model);
  while (!model.empty()) take(model[model.size() / 2]);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
}

TEST(OwnedList, SiblingsKeepTheirOrderWhenSomeAreDestroyedOrMoved) {
  test::TestWorld t;
  SceneObject& parent = t.Create("P");
  std::vector<SceneObject*> kids;
  for (int i = 0; i < 9; ++i) kids.push_back(&t.Create("c" + std::to_string(i), &parent));
  // Front, back and middle of the row in one frame.
  for (int i : {0, 1, 8, 4}) t.world.Destroy(kids[static_cast<size_t>(i)]);
  t.Step();
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"c2", "c3", "c5", "c6", "c7"}));
  EXPECT_EQ(kids[5]->GetTransform().GetSiblingIndex(), 2);
  kids[7]->GetTransform().SetAsFirstSibling();
  kids[2]->GetTransform().SetAsLastSibling();
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"c7", "c3", "c5", "c6", "c2"}));

  // The newest root moved under the parent, an older root too: both leave the roots in order.
  SceneObject& a = t.Create("A");
  SceneObject& b = t.Create("B");
  const int roots = parent.GetScene()->RootCount();
  b.GetTransform().SetParent(&parent.GetTransform());
  a.GetTransform().SetParent(&parent.GetTransform());
  EXPECT_EQ(parent.GetScene()->RootCount(), roots - 2);
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"c7", "c3", "c5", "c6", "c2", "B", "A"}));
  std::vector<std::string> rootNames;
  for (SceneObject* r : parent.GetScene()->RootObjects()) rootNames.push_back(r->Name());
  EXPECT_EQ(rootNames, (std::vector<std::string>{"P"}));
}
