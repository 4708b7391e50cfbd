#pragma once
// NavSurface: owns one navigation mesh built at run time from navigation sources, and keeps
// it matching them. Every frame (in the navigation service's update, before the agents
// move) it looks for sources that were added, removed, moved, rescaled or reshaped and
// rebuilds the tiles under them, at most tilesPerFrame tiles per frame; the rest follow on
// the next frames. The mesh is empty until the first tiles are built.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Mat4.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavTypes.h"

namespace eng {

class NavSource;

class NavSurface : public Component {
 public:
  // Which sources build this surface.
  enum class Collect {
    Children = 0,  // sources on this object and its descendants
    All = 1,       // every active source in the world
  };

  NavSurface();
  NavSurface(const NavSurface& other);
  ~NavSurface() override;

  // Build settings; a change is picked up on the next frame and rebuilds the whole mesh.
  NavBuildSettings settings;
  Collect collect = Collect::Children;
  // Tile rebuild budget per frame (0: no limit). A 1 m floor is about 16 tiles with the
  // default settings, so the default builds it in one frame.
  int tilesPerFrame = 16;

  // Takes in every source change and builds all waiting tiles now.
  void BuildNow();
  // Takes in source changes and builds up to tilesPerFrame tiles (what the service calls
  // every frame).
  void UpdateMesh();
  // No source change waits and no tile is left to build.
  bool UpToDate() const;

  const NavMesh& Mesh() const { return *mesh_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Tracked {
    Ref<NavSource> source;
    Mat4 toWorld;
    uint32_t revision = 0;
    NavSourceKind kind = NavSourceKind::Walkable;
  };
  void SyncSources();
  bool Collects(const NavSource& source) const;

  std::unique_ptr<NavMesh> mesh_;
  std::map<uint64_t, Tracked> tracked_;
  bool dirtySources_ = true;
};

}  // namespace eng
