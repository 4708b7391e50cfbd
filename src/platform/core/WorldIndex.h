#pragma once
// The World's lookup index: objects by tag and components by their exact type, each list in
// creation order, so FindWithTag and FindObjectsOfType read a short list instead of walking
// every object with a dynamic_cast. Internal to the World (see World.h for the lookups).
//
// Upkeep: an object joins its tag's list when it takes the tag (new objects are "Untagged",
// which is not indexed: a lookup of "Untagged" walks every object); a component joins the list
// of its type when it is attached. Removal leaves a hole that Compact() closes at the World's
// compaction points, so destroying many objects in a frame stays linear.
#include <cstddef>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;
class SceneObject;

class WorldIndex {
 public:
  // One tag's objects or one exact type's components, in creation order once sorted.
  template <class T>
  struct List {
    std::vector<T*> items;  // holes are nullptr until Compact
    size_t live = 0;        // items that are not holes
    bool holes = false;
    bool sorted = true;
  };
  using TagList = List<SceneObject>;
  using TypeList = List<Component>;
  // True when the component converts to the queried type.
  using Caster = bool (*)(Component*);

  // After the object's tag changed (or it was copied with one).
  void Retag(SceneObject& o);
  void Remove(SceneObject& o);
  void Add(Component& c);
  void Remove(Component& c);
  // Closes the holes; call where the world's own lists are compacted (indices stable again).
  void Compact();

  // The tag's list in creation order, or nullptr when no object ever had the tag.
  const TagList* Tagged(std::string_view tag) const;
  // The lists of every exact type that converts to the queried type.
  const std::vector<TypeList*>& TypesOf(const std::type_info& queried, Caster caster) const;

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct CastEntry {
    Caster caster;
    std::vector<TypeList*> lists;
    std::vector<TypeList*> untested;  // empty when the query was first made
  };
  static size_t& SlotOf(SceneObject& o);
  static size_t& SlotOf(Component& c);
  static size_t Order(const SceneObject& o);
  static size_t Order(const Component& c);
  template <class T>
  void MarkHole(List<T>& list, size_t slot, std::vector<List<T>*>& dirty);
  template <class T>
  static void Close(List<T>& list);

  mutable std::unordered_map<std::string, TagList, StringHash, std::equal_to<>> byTag_;
  std::unordered_map<std::type_index, TypeList> byType_;
  mutable std::unordered_map<std::type_index, CastEntry> casts_;
  std::vector<TagList*> dirtyTags_;
  std::vector<TypeList*> dirtyTypes_;
};

}  // namespace eng
