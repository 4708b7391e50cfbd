#include "platform/core/WorldIndex.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace eng {

namespace {
constexpr std::string_view kUntagged = "Untagged";
}  // namespace

size_t& WorldIndex::SlotOf(SceneObject& o) { return o.tagSlot_; }
size_t& WorldIndex::SlotOf(Component& c) { return c.typeSlot_; }
size_t WorldIndex::Order(const SceneObject& o) { return o.worldIndex_; }
size_t WorldIndex::Order(const Component& c) { return c.worldIndex_; }

template <class T>
void WorldIndex::MarkHole(List<T>& list, size_t slot, std::vector<List<T>*>& dirty) {
  list.items[slot] = nullptr;
  --list.live;
  if (!list.holes) {
    list.holes = true;
    dirty.push_back(&list);
  }
}

template <class T>
void WorldIndex::Close(List<T>& list) {
  std::erase(list.items, nullptr);
  if (!list.sorted) {
    std::sort(list.items.begin(), list.items.end(), [](const T* a, const T* b) { return Order(*a) < Order(*b); });
    list.sorted = true;
  }
  for (size_t i = 0; i < list.items.size(); ++i) SlotOf(*list.items[i]) = i;
  list.holes = false;
}

void WorldIndex::Retag(SceneObject& o) {
  if (o.tagList_ != nullptr) MarkHole(*o.tagList_, o.tagSlot_, dirtyTags_);
  o.tagList_ = nullptr;
  if (o.tag_ == kUntagged) return;
  auto it = byTag_.find(std::string_view(o.tag_));
  if (it == byTag_.end()) it = byTag_.emplace(o.tag_, TagList{}).first;
  TagList& list = it->second;
  // Objects mostly take their tag when created, in creation order; a later retag lands out of
  // order and the list is sorted before its next read.
  for (auto r = list.items.rbegin(); r != list.items.rend(); ++r) {
    if (*r == nullptr) continue;
    if (Order(**r) > Order(o)) list.sorted = false;
    break;
  }
  o.tagList_ = &list;
  o.tagSlot_ = list.items.size();
  list.items.push_back(&o);
  ++list.live;
}

void WorldIndex::Remove(SceneObject& o) {
  if (o.tagList_ != nullptr) MarkHole(*o.tagList_, o.tagSlot_, dirtyTags_);
  o.tagList_ = nullptr;
}

void WorldIndex::Add(Component& c) {
  auto [it, made] = byType_.try_emplace(std::type_index(typeid(c)));
  TypeList& list = it->second;
  // A new exact type: every cached query that it converts to reads its list from now on. A
  // list that was empty when a query was first cached could not be tested then: now it can.
  for (auto& [queried, entry] : casts_) {
    bool test = made;
    if (!made && list.live == 0) {
      auto p = std::find(entry.untested.begin(), entry.untested.end(), &list);
      if (p != entry.untested.end()) {
        entry.untested.erase(p);
        test = true;
      }
    }
    if (test && entry.caster(&c)) entry.lists.push_back(&list);
  }
  c.typeList_ = &list;
  c.typeSlot_ = list.items.size();
  list.items.push_back(&c);  // attached in creation order: the list stays sorted
  ++list.live;
}

void WorldIndex::Remove(Component& c) {
  if (c.typeList_ != nullptr) MarkHole(*c.typeList_, c.typeSlot_, dirtyTypes_);
  c.typeList_ = nullptr;
}

void WorldIndex::Compact() {
  for (TagList* l : dirtyTags_) Close(*l);
  dirtyTags_.clear();
  for (TypeList* l : dirtyTypes_) Close(*l);
  dirtyTypes_.clear();
}

const WorldIndex::TagList* WorldIndex::Tagged(std::string_view tag) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return nullptr;
  TagList& list = it->second;
  if (!list.sorted) {
    // Sorting moves slots: holes go with it, so the list leaves the dirty set clean.
    std::erase(list.items, nullptr);
    std::sort(list.items.begin(), list.items.end(),
              [](const SceneObject* a, const SceneObject* b) { return Order(*a) < Order(*b); });
    for (size_t i = 0; i < list.items.size(); ++i) SlotOf(*list.items[i]) = i;
    list.sorted = true;
    list.holes = false;
  }
  return &list;
}

const std::vector<WorldIndex::TypeList*>& WorldIndex::TypesOf(const std::type_info& queried, Caster caster) const {
  auto [it, made] = casts_.try_emplace(std::type_index(queried), CastEntry{caster, {}});
  if (made) {
    for (auto& [type, list] : byType_) {
      Component* sample = nullptr;
      for (Component* c : list.items)
        if (c != nullptr) {
          sample = c;
          break;
        }
      // A list emptied by destroys has no sample: it is tested when a component joins it.
      TypeList* l = const_cast<TypeList*>(&list);
      if (sample == nullptr) it->second.untested.push_back(l);
      else if (caster(sample)) it->second.lists.push_back(l);
    }
  }
  return it->second.lists;
}

}  // namespace eng
