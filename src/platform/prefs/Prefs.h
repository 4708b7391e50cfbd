#pragma once
// The world's preference stores, as the game reaches them: Prefs(world) is the plain store,
// ProtectedPrefs(world) the tamper-protected one layered over it. Both are memory-backed
// (with a random protection key) until the runner installs the file-backed stores of the
// user's data directory with UseDirectory().
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/ProtectedPrefStore.h"

namespace eng {

class Preferences : public WorldService {
 public:
  explicit Preferences(World& world);
  ~Preferences() override;

  PrefStore& Store() { return *store_; }
  ProtectedPrefStore& Protected() { return *protected_; }

  // Switches to the SQLite store and key file in directory (created when missing).
  void UseDirectory(const std::filesystem::path& directory);
  // Switches to a store of the caller's (tests); the protected store gets a fresh key.
  void Use(std::unique_ptr<PrefStore> store);

  // What the file store found and did when its file was damaged (see SqlitePrefStore), the
  // first time it is asked in a run; empty afterwards and when the file was sound.
  std::string TakeDamageNotice();

 private:
  std::unique_ptr<PrefStore> store_;
  std::unique_ptr<ProtectedPrefStore> protected_;
  bool damageTold_ = false;
};

inline PrefStore& Prefs(World& world) { return world.Service<Preferences>().Store(); }
inline ProtectedPrefStore& ProtectedPrefs(World& world) { return world.Service<Preferences>().Protected(); }

}  // namespace eng
