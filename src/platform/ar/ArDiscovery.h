#pragma once
// Plane and feature-point discovery of the simulated device, without any scene objects: the
// plane and point-cloud managers publish what it finds.
//
// How it works (after the way AR simulation environments do it):
// - A scan casts a fixed number of rays from the device camera into the room, one through a
//   random spot of each cell of a screen grid. A scan runs only when the device has moved or
//   turned enough since the last one (or has never scanned).
// - A ray that hits a surface yields a feature point with a chance of keepFraction times the
//   surface's feature richness, so a surface needs a few viewpoints to fill in; glancing hits
//   and hits beyond the range yield nothing.
// - Points are grouped by surface (coplanar surfaces form one group) on a grid of cellSize;
//   each new cell joins the cluster of that group within mergeDistance, or starts a new one.
//   A cluster becomes a plane once it has minPlaneCells cells found by at least minPlaneScans
//   scans (one viewpoint is never enough, as on a device); its boundary is the convex hull
//   of its points; two clusters that come within mergeDistance merge (the older plane subsumes
//   the younger, which is removed).
// - A plane is Limited until it covers trackingArea with trackingCells cells, then Tracking.
// Everything is in session space and fully determined by the seed and the views given.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/ar/ArRoom.h"
#include "platform/ar/ArTypes.h"
#include "platform/math/Random.h"

namespace eng {

struct ArDiscoverySettings {
  int raysPerScan = 48;
  float minMoveMetres = 0.02f;   // a scan needs this much movement ...
  float minTurnDegrees = 2.0f;   // ... or this much turn since the last scan
  float keepFraction = 0.5f;     // share of hits that become points (times surface features)
  float maxRange = 4.0f;         // metres
  float minIncidenceCos = 0.2f;  // hits more glancing than ~78 degrees give nothing
  float cellSize = 0.05f;        // metres
  float mergeDistance = 0.2f;    // metres
  int minPlaneCells = 8;         // a cluster becomes a plane with this many cells ...
  int minPlaneScans = 2;         // ... found by at least this many scans (viewpoints)
  int trackingCells = 24;
  float trackingArea = 0.1f;     // square metres
  float pointNoise = 0.004f;     // metres along the surface normal
  int pointCloudScans = 3;       // a point stays in the cloud this many scans after it was seen
  float coplanarCos = 0.995f;    // surfaces whose normals agree this well ...
  float coplanarOffset = 0.02f;  // ... and whose planes lie this close form one group
};

struct ArDiscoveredPlane {
  TrackableId id;
  PlaneAlignment alignment = PlaneAlignment::None;
  Vec3 normal{0, 1, 0};
  ArPose pose;                 // session space: position = centre, local +Y = normal
  Vec2 size;                   // bounding rectangle in plane space (x, z)
  std::vector<Vec2> boundary;  // plane space (x, z) around the centre, counter-clockwise
  float area = 0;              // square metres of the boundary
  int cells = 0;
  TrackingState trackingState = TrackingState::Limited;
  uint32_t version = 0;  // changes whenever anything above changes
  int group = -1;        // surface group the plane lies on
};

struct ArFeaturePoint {
  uint64_t id = 0;
  Vec3 position;         // session space
  float confidence = 0;  // 0..1, grows with every scan that sees the point again
};

class ArDiscovery {
 public:
  struct View {
    ArPose pose;             // the device camera, session space
    float fieldOfView = 60;  // vertical, degrees
    float aspect = 16.0f / 9.0f;
  };

  explicit ArDiscovery(uint32_t seed = 1, ArDiscoverySettings settings = {});

  // Forgets everything and starts again with this seed (the room is kept).
  void Reset(uint32_t seed);
  // Sets the room (not owned: it must outlive its use here) and resets with the current seed.
  void SetRoom(const ArRoom* room);
  const ArRoom* Room() const { return room_; }
  ArDiscoverySettings& Settings() { return settings_; }

  // Scans when the view moved or turned enough since the last scan; returns whether it did.
  // With detectPlanes false the points still feed the point cloud but no plane grows; mode
  // says which alignments may grow.
  bool Update(const View& view, bool detectPlanes, PlaneDetectionMode mode = PlaneDetectionMode::Everything);
  // Scans now, whatever the movement.
  void Scan(const View& view, bool detectPlanes, PlaneDetectionMode mode = PlaneDetectionMode::Everything);

  // Live planes in id order.
  const std::vector<ArDiscoveredPlane>& Planes() const { return planes_; }
  const ArDiscoveredPlane* FindPlane(TrackableId id) const;
  // The plane that absorbed a removed one (Invalid when id was not merged away).
  TrackableId SubsumedBy(TrackableId id) const;
  // Feature points seen in the last pointCloudScans scans, in id order.
  const std::vector<ArFeaturePoint>& PointCloud() const { return cloud_; }
  // Scans run since the last reset; bumped by every scan.
  int64_t ScanCount() const { return scanCount_; }
  // Counts every feature point ever found since the reset.
  size_t KnownPointCount() const { return nextPointId_ - 1; }

  // Plane ids carry 1 in their high word, so they never collide with other trackables.
  static constexpr uint64_t kPlaneIdBase = 1ull << 32;

 private:
  struct Cell {
    uint64_t pointId = 0;
    Vec3 position;
    Vec2 planar;
    int observations = 0;
    int64_t lastScan = -1;
    int cluster = -1;
  };
  struct Group {
    std::vector<int> surfaces;
    argeom::PlaneFrame frame;
    PlaneAlignment alignment = PlaneAlignment::None;
    std::unordered_map<uint64_t, Cell> cells;
    std::vector<int> clusters;  // live clusters on this group, in creation order
  };
  struct Cluster {
    int group = -1;
    bool alive = true;
    std::vector<Vec2> hull;
    std::vector<Vec2> pending;
    int cells = 0;
    int scans = 0;  // scans that added cells
    int64_t lastScan = -1;
    int plane = -1;  // index into planes_ once published
    TrackableId id;
    bool tracking = false;
    bool dirty = false;
  };

  void BuildGroups();
  void AddToCluster(int groupIndex, Cell& cell);
  void MergeInto(int target, int other);
  void Publish();
  float DistanceToCluster(const Cluster& c, Vec2 p) const;

  ArDiscoverySettings settings_;
  const ArRoom* room_ = nullptr;
  uint32_t seed_;
  Random random_;
  std::vector<Group> groups_;
  std::vector<int> surfaceGroup_;
  std::vector<Cluster> clusters_;
  std::vector<ArDiscoveredPlane> planes_;
  std::unordered_map<uint64_t, uint64_t> subsumed_;
  std::deque<std::vector<std::pair<int, uint64_t>>> recent_;  // (group, cell key) per scan
  std::vector<ArFeaturePoint> cloud_;
  bool scanned_ = false;
  ArPose lastScanPose_;
  int64_t scanCount_ = 0;
  uint64_t nextPointId_ = 1;
  uint64_t nextPlane_ = 1;
};

}  // namespace eng
