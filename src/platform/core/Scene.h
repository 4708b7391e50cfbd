#pragma once
// Scenes: named builders registered in build order, loaded by name or build index. Loads are
// queued and carried out at the start of the next frame, in request order. A single load
// destroys every object of every loaded scene except those marked to survive loads; an
// additive load adds a scene. After a scene's objects are created and their creation and
// enable callbacks have run, sceneLoaded fires (the active scene already updated), before the
// scene's first frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/OwnedList.h"

namespace eng {

class SceneObject;
class World;

enum class LoadSceneMode { Single = 0, Additive = 1 };

class Scene {
 public:
  Scene(std::string name, int buildIndex, int handle)
      : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
  const std::string& Name() const { return name_; }
  // Position in the build order; -1 for the survivors' scene.
  int BuildIndex() const { return buildIndex_; }
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_; }
  std::vector<SceneObject*> RootObjects() const;
  int RootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class World;
  friend class SceneManager;
  friend class Transform;
  std::string name_;
  int buildIndex_;
  int handle_;
  bool loaded_ = true;
  OwnedList<SceneObject> roots_;
};

class SceneManager {
 public:
  using Builder = std::function<void(World&)>;
  explicit SceneManager(World& world) : world_(world) {}

  // Adds a scene to the build order (its index is the number registered before it).
  // Registering a name again replaces its builder and keeps its index.
  void Register(std::string name, Builder builder);
  int SceneCountInBuild() const { return static_cast<int>(build_.size()); }
  // -1 when not in the build.
  int BuildIndexOf(std::string_view name) const;
  std::string NameOfBuildIndex(int index) const;

  // Queues a load. An unknown name or index logs an error and queues nothing (false).
  bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  bool HasPendingLoads() const { return !queue_.empty(); }
  // The loads queued for the next frame, in request order.
  std::vector<std::pair<std::string, LoadSceneMode>> PendingLoads() const {
    std::vector<std::pair<std::string, LoadSceneMode>> out;
    for (const Request& r : queue_) out.emplace_back(NameOfBuildIndex(r.buildIndex), r.mode);
    return out;
  }

  Scene* ActiveScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  // Loaded scenes in load order (the survivors' scene is not counted).
  int SceneCount() const { return static_cast<int>(loaded_.size()); }
  Scene* GetSceneAt(int index) const;
  Scene* GetSceneByName(std::string_view name) const;
  // Scene holding the objects that survive loads.
  Scene& SurvivorScene() { return *survivors_; }

  // Marks a root object (or the root of the given object) to survive scene loads.
  void DontDestroyOnLoad(SceneObject& object);

  // Fired for every load carried out, the first scene included.
  EventList<Scene&, LoadSceneMode> sceneLoaded;

 private:
  friend class World;
  struct Request {
    int buildIndex;
    LoadSceneMode mode;
  };
  void ApplyQueued();
  void Load(const Request& r);
  void UnloadAll();
  World& world_;
  std::vector<std::pair<std::string, Builder>> build_;
  std::vector<Request> queue_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> survivors_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, 0);
  Scene* active_ = nullptr;
  int nextHandle_ = 1;
};

}  // namespace eng
