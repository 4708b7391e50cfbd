/*
 * Turns load requests into built scenes and keeps the lists of registered and loaded ones.
 * LoadScene only checks a request and queues it; ApplyQueued later hands each to Load, which runs
 * the registered builder against the world. Survivors sit in a scene outside loaded_, which is why
 * unloading passes them by.
 */
#include "platform/core/Scene.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

// The vector is a snapshot of plain pointers; ownership stays with roots_.
std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> out;
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

void SceneManager::Register(std::string name, Builder builder) {
  for (auto& [n, b] : build_)
    if (n == name) {
      b = std::move(builder);
      return;
    }
  build_.emplace_back(std::move(name), std::move(builder));
}

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < build_.size(); ++i)
    if (build_[i].first == name) return static_cast<int>(i);
  return -1;
}

std::string SceneManager::NameOfBuildIndex(int index) const {
  if (index < 0 || index >= SceneCountInBuild()) return "";
  return build_[static_cast<size_t>(index)].first;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("<color=red>Scene '" + std::string(name) +
               "' couldn't be loaded because it has not been added to the build</color>");
    return false;
  }
  // Only the index is queued, so a builder replaced before the load is carried out is the one that
  // runs.
  queue_.push_back({index, mode});
  return true;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) {
    Log::Error("<color=red>Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it is not in the build</color>");
    return false;
  }
  queue_.push_back({buildIndex, mode});
  return true;
}

// Null and the survivors' scene match nothing in loaded_, so both return false and leave the
// active scene as it was.
bool SceneManager::SetActiveScene(Scene* scene) {
  for (const auto& s : loaded_)
    if (s.get() == scene) {
      active_ = scene;
      return true;
    }
  return false;
}

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= SceneCount()) return nullptr;
  return loaded_[static_cast<size_t>(index)].get();
}

// When a scene is loaded twice, the earlier load is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& s : loaded_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
  SceneObject* root = &object;
  while (root->Parent()) root = root->Parent();
  if (root->GetScene() == survivors_.get()) return;
  if (root != &object) {
    Log::Warning("DontDestroyOnLoad: '" + object.Name() + "' is not a root object; its root '" + root->Name() +
                 "' survives loads instead");
  }
  std::unique_ptr<SceneObject> owned = world_.Detach(root);
  if (owned) world_.AttachRoot(std::move(owned), *survivors_);
}

void SceneManager::ApplyQueued() {
  // Loads requested while these are carried out wait for the next frame.
  std::vector<Request> requests;
  // Builders and sceneLoaded handlers may call LoadScene, and growing queue_ while iterating over
  // it would invalidate the loop.
  requests.swap(queue_);
  for (const Request& r : requests) Load(r);
}

void SceneManager::UnloadAll() {
  while (!loaded_.empty()) {
    std::unique_ptr<Scene> scene = std::move(loaded_.back());
    // The scene leaves loaded_ first, so lookups no longer find it while its objects are
    // destroyed.
    loaded_.pop_back();
    while (!scene->roots_.empty()) world_.DestroyImmediate(scene->roots_.back().get());
    scene->loaded_ = false;
  }
  active_ = nullptr;
}

void SceneManager::Load(const Request& r) {
  if (r.mode == LoadSceneMode::Single) UnloadAll();
  const auto& [name, builder] = build_[static_cast<size_t>(r.buildIndex)];
  auto scene = std::make_unique<Scene>(name, r.buildIndex, nextHandle_++);
  Scene* raw = scene.get();
  loaded_.push_back(std::move(scene));
  // An additive load takes over as active only when no scene is active.
  if (r.mode == LoadSceneMode::Single || active_ == nullptr) active_ = raw;
  {
    // The batch closes with this block, before sceneLoaded fires; building_ is restored ahead of
    // that.
    World::Batch batch(world_);
    Scene* previous = world_.building_;
    world_.building_ = raw;
    if (builder) builder(world_);
    world_.building_ = previous;
  }
  world_.Compact();
  sceneLoaded.Invoke(*raw, r.mode);
}

}  // namespace eng
