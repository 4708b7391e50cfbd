/*
 * Imitates gradual plane and feature-point detection by casting jittered rays from the device into
 * a known room. Surfaces are first grouped by plane, hits fall into grid cells within a group, and
 * nearby cells grow into clusters that become planes once they have enough cells, scans and hull
 * points. Order within a scan matters: rays mark clusters dirty, hulls are rebuilt, touching
 * clusters merge, and Publish then clears the flags. Clusters are referred to by index, so dead
 * ones keep their slots until a reset.
 */
#include "platform/ar/ArDiscovery.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// Packs the two cell coordinates into one key. Flooring keeps cells around zero the same size as
// the others, and the cast through uint32_t stops a negative cy from spreading into the upper
// half. With cells of 0.1, (0.25, -0.05) gives cx = 2, cy = -1 and key 0x00000002FFFFFFFF.
uint64_t CellKey(Vec2 planar, float cellSize) {
  auto cx = static_cast<int32_t>(std::floor(planar.x / cellSize));
  auto cy = static_cast<int32_t>(std::floor(planar.y / cellSize));
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}

// Horizontal allows a tilt of about 26 degrees, vertical only about 6. A 45 degree slope has
// normal.y near 0.71 and counts as neither.
PlaneAlignment AlignmentOf(Vec3 normal) {
  if (normal.y > 0.9f) return PlaneAlignment::HorizontalUp;
  if (normal.y < -0.9f) return PlaneAlignment::HorizontalDown;
  if (std::fabs(normal.y) < 0.1f) return PlaneAlignment::Vertical;
  return PlaneAlignment::NotAxisAligned;
}

bool ModeAllows(PlaneDetectionMode mode, PlaneAlignment a) {
  if (IsHorizontal(a)) return HasFlag(mode, PlaneDetectionMode::Horizontal);
  if (IsVertical(a)) return HasFlag(mode, PlaneDetectionMode::Vertical);
  return mode == PlaneDetectionMode::Everything;
}

}  // namespace

ArDiscovery::ArDiscovery(uint32_t seed, ArDiscoverySettings settings)
    : settings_(settings), seed_(seed), random_(seed) {}

// Restarts detection with the same room. Reseeding makes the same seed and sequence of views
// repeat the same result. Point ids start at 1 because 0 marks a cell that has not been hit.
void ArDiscovery::Reset(uint32_t seed) {
  seed_ = seed;
  random_.Seed(seed);
  clusters_.clear();
  planes_.clear();
  subsumed_.clear();
  recent_.clear();
  cloud_.clear();
  scanned_ = false;
  scanCount_ = 0;
  nextPointId_ = 1;
  nextPlane_ = 1;
  BuildGroups();
}

// The room is kept by pointer, so it must outlive its use here. The groups are indexed by surface
// number, so a changed surface list needs another reset.
void ArDiscovery::SetRoom(const ArRoom* room) {
  room_ = room;
  Reset(seed_);
}

void ArDiscovery::BuildGroups() {
  groups_.clear();
  surfaceGroup_.clear();
  if (room_ == nullptr) return;
  surfaceGroup_.assign(room_->surfaces.size(), -1);
  for (size_t i = 0; i < room_->surfaces.size(); ++i) {
    const ArSurface& s = room_->surfaces[i];
    int found = -1;
    for (size_t g = 0; g < groups_.size() && found < 0; ++g) {
      // Surfaces are compared with the frame of the group's first surface, so small offsets cannot
      // add up from one member to the next.
      const argeom::PlaneFrame& f = groups_[g].frame;
      if (Vec3::Dot(f.normal, s.normal) >= settings_.coplanarCos &&
          std::fabs(f.Height(s.frame.origin)) <= settings_.coplanarOffset)
        found = static_cast<int>(g);
    }
    if (found < 0) {
      Group g;
      g.frame = argeom::PlaneFrame::FromNormal(s.frame.origin, s.normal);
      g.alignment = AlignmentOf(s.normal);
      groups_.push_back(std::move(g));
      found = static_cast<int>(groups_.size()) - 1;
    }
    groups_[static_cast<size_t>(found)].surfaces.push_back(static_cast<int>(i));
    surfaceGroup_[i] = found;
  }
}

bool ArDiscovery::Update(const View& view, bool detectPlanes, PlaneDetectionMode mode) {
  if (scanned_) {
    // Movement is measured from the last scan, not the last call, so slow drift adds up until it
    // triggers one. A change of detection mode alone does not.
    float moved = Vec3::Distance(view.pose.position, lastScanPose_.position);
    float turned = Quat::Angle(view.pose.rotation, lastScanPose_.rotation);
    if (moved < settings_.minMoveMetres && turned < settings_.minTurnDegrees) return false;
  }
  Scan(view, detectPlanes, mode);
  return true;
}

// Fewer than three hull points enclose no area, so plain point distances are used. Pending points
// count too, because hulls are not rebuilt until all rays are cast; an empty cluster is infinitely
// far away.
float ArDiscovery::DistanceToCluster(const Cluster& c, Vec2 p) const {
  const std::vector<Vec2>& pts = c.hull;
  float best = pts.size() >= 3 ? argeom::DistanceOutside(pts, p) : std::numeric_limits<float>::infinity();
  if (pts.size() < 3)
    for (Vec2 q : pts) best = std::min(best, Vec2::Distance(p, q));
  for (Vec2 q : c.pending) best = std::min(best, Vec2::Distance(p, q));
  return best;
}

void ArDiscovery::Scan(const View& view, bool detectPlanes, PlaneDetectionMode mode) {
  scanned_ = true;
  lastScanPose_ = view.pose;
  ++scanCount_;
  std::vector<std::pair<int, uint64_t>> seen;
  if (room_ != nullptr && settings_.raysPerScan > 0) {
    int n = settings_.raysPerScan;
    float aspect = view.aspect > 0 ? view.aspect : 1.0f;
    // Lays the rays out in a grid shaped like the view: 60 rays at aspect 0.5 give 5 columns and
    // 12 rows. Rows round up so that no ray falls outside the grid.
    int cols = std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<float>(n) * aspect))));
    int rows = (n + cols - 1) / cols;
    float tanHalf = std::tan(view.fieldOfView * kDeg2Rad * 0.5f);
    for (int i = 0; i < n; ++i) {
      int cx = i % cols, cy = i / cols;
      float u = (static_cast<float>(cx) + random_.Value()) / static_cast<float>(cols);
      float v = (static_cast<float>(cy) + random_.Value()) / static_cast<float>(rows);
      // Drawn before the tests that skip a ray, so the generator is called equally often whatever
      // the ray hits.
      float keepRoll = random_.Value();
      float noise = random_.Range(-settings_.pointNoise, settings_.pointNoise);
      Vec3 local{(u * 2 - 1) * tanHalf * aspect, (v * 2 - 1) * tanHalf, 1};
      Ray ray(view.pose.position, view.pose.rotation * local);
      auto hit = room_->Raycast(ray, settings_.maxRange);
      if (!hit) continue;
      const ArSurface& surface = room_->surfaces[static_cast<size_t>(hit->surface)];
      // The dot product is negative when a ray meets the front of a surface, hence the minus sign;
      // glancing hits fall below the limit.
      if (-Vec3::Dot(ray.direction, surface.normal) < settings_.minIncidenceCos) continue;
      if (keepRoll >= settings_.keepFraction * surface.features) continue;

      int gi = surfaceGroup_[static_cast<size_t>(hit->surface)];
      Group& g = groups_[static_cast<size_t>(gi)];
      Vec2 planar = g.frame.ToPlane(hit->point);
      uint64_t key = CellKey(planar, settings_.cellSize);
      Cell& cell = g.cells[key];
      // The first hit fixes the cell's id and position. Later hits only raise its confidence, so a
      // point does not jitter.
      if (cell.pointId == 0) {
        cell.pointId = nextPointId_++;
        cell.position = hit->point + surface.normal * noise;
        cell.planar = planar;
      }
      // Several rays in one cell count as one observation per scan, which also keeps the cell from
      // entering seen twice.
      if (cell.lastScan != scanCount_) {
        ++cell.observations;
        cell.lastScan = scanCount_;
        seen.emplace_back(gi, key);
      }
      // A cell hit while its alignment was not being detected stays without a cluster and can
      // still join one on a later hit.
      if (detectPlanes && cell.cluster < 0 && ModeAllows(mode, g.alignment)) AddToCluster(gi, cell);
    }
  }

  // Bring the dirty clusters' hulls up to date, then merge clusters that now touch.
  for (Cluster& c : clusters_) {
    if (!c.alive || !c.dirty) continue;
    // The old hull and the new points are enough, since points inside a convex hull cannot change
    // it.
    c.hull.insert(c.hull.end(), c.pending.begin(), c.pending.end());
    c.pending.clear();
    c.hull = argeom::ConvexHull(std::move(c.hull));
  }
  // Per group, every dirty cluster against the others. Bounding rectangles first: most pairs
  // are far apart and never need the exact distance.
  float reach = settings_.mergeDistance;
  for (Group& g : groups_) {
    if (g.clusters.size() < 2) continue;
    std::vector<int> list = g.clusters;  // merges edit g.clusters
    std::vector<Rect> rects;
    rects.reserve(list.size());
    for (int ci : list) rects.push_back(argeom::BoundingRect(clusters_[static_cast<size_t>(ci)].hull));
    for (size_t a = 0; a < list.size(); ++a) {
      for (size_t b = a + 1; b < list.size(); ++b) {
        Cluster& ca = clusters_[static_cast<size_t>(list[a])];
        Cluster& cb = clusters_[static_cast<size_t>(list[b])];
        // Two clean clusters have not changed since an earlier scan compared them. The alive test
        // skips those absorbed earlier in this loop.
        if (!ca.alive || !cb.alive || (!ca.dirty && !cb.dirty)) continue;
        const Rect& ra = rects[a];
        const Rect& rb = rects[b];
        if (ra.XMin() - reach > rb.XMax() || rb.XMin() - reach > ra.XMax() || ra.YMin() - reach > rb.YMax() ||
            rb.YMin() - reach > ra.YMax())
          continue;
        float d = std::numeric_limits<float>::infinity();
        // Measured both ways, because a corner of one hull may lie close to an edge of the other
        // while the reverse corners are far off.
        for (Vec2 p : cb.hull) d = std::min(d, DistanceToCluster(ca, p));
        for (Vec2 p : ca.hull) d = std::min(d, DistanceToCluster(cb, p));
        if (d > settings_.mergeDistance) continue;
        // The published plane with the lower id survives; else the older cluster.
        bool keepB = cb.id.IsValid() && (!ca.id.IsValid() || cb.id < ca.id);
        size_t keep = keepB ? b : a;
        if (keepB) MergeInto(list[b], list[a]);
        else MergeInto(list[a], list[b]);
        // The survivor has grown, so the remaining pairs need its new rectangle.
        rects[keep] = argeom::BoundingRect(clusters_[static_cast<size_t>(list[keep])].hull);
      }
    }
  }
  Publish();

  // The point cloud: what the last few scans saw.
  recent_.push_back(std::move(seen));
  while (static_cast<int>(recent_.size()) > std::max(1, settings_.pointCloudScans)) recent_.pop_front();
  cloud_.clear();
  for (const auto& scan : recent_)
    for (const auto& [gi, key] : scan) {
      const Cell& cell = groups_[static_cast<size_t>(gi)].cells.at(key);
      // Confidence rises with repeated sightings: 0.5 after one, 0.75 after two, 0.875 after
      // three.
      float confidence = 1.0f - std::pow(0.5f, static_cast<float>(cell.observations));
      cloud_.push_back({cell.pointId, cell.position, confidence});
    }
  // A cell seen in several recent scans appears several times. Sorting puts its copies side by
  // side, which std::unique needs in order to drop them.
  std::sort(cloud_.begin(), cloud_.end(), [](const ArFeaturePoint& a, const ArFeaturePoint& b) { return a.id < b.id; });
  cloud_.erase(std::unique(cloud_.begin(), cloud_.end(),
                           [](const ArFeaturePoint& a, const ArFeaturePoint& b) { return a.id == b.id; }),
               cloud_.end());
}

void ArDiscovery::AddToCluster(int groupIndex, Cell& cell) {
  int target = -1;
  std::vector<int> others;
  Group& g = groups_[static_cast<size_t>(groupIndex)];
  for (int i : g.clusters)
    if (DistanceToCluster(clusters_[static_cast<size_t>(i)], cell.planar) <= settings_.mergeDistance)
      others.push_back(i);
  if (others.empty()) {
    Cluster c;
    c.group = groupIndex;
    clusters_.push_back(std::move(c));
    target = static_cast<int>(clusters_.size()) - 1;
    g.clusters.push_back(target);
  } else {
    // Picks the published cluster with the lowest id, or the first if none is published. For
    // clusters with no id, id 12 and id 5, the target moves from the first to the second to the
    // third.
    target = others[0];
    for (int o : others) {
      const Cluster& c = clusters_[static_cast<size_t>(o)];
      const Cluster& t = clusters_[static_cast<size_t>(target)];
      if (c.id.IsValid() && (!t.id.IsValid() || c.id < t.id)) target = o;
    }
  }
  // Taken only now, because the push_back above may move the vector's storage and leave an earlier
  // reference dangling.
  Cluster& t = clusters_[static_cast<size_t>(target)];
  t.pending.push_back(cell.planar);
  ++t.cells;
  if (t.lastScan != scanCount_) {
    t.lastScan = scanCount_;
    ++t.scans;
  }
  t.dirty = true;
  cell.cluster = target;
  // One new cell can bridge several clusters, which all become one here.
  for (int o : others)
    if (o != target) MergeInto(target, o);
}

void ArDiscovery::MergeInto(int target, int other) {
  Cluster& t = clusters_[static_cast<size_t>(target)];
  Cluster& o = clusters_[static_cast<size_t>(other)];
  t.hull.insert(t.hull.end(), o.hull.begin(), o.hull.end());
  t.hull.insert(t.hull.end(), o.pending.begin(), o.pending.end());
  t.hull.insert(t.hull.end(), t.pending.begin(), t.pending.end());
  t.pending.clear();
  t.hull = argeom::ConvexHull(std::move(t.hull));
  t.cells += o.cells;
  // The two may have been seen in the same scans, so the counts are not added. Counts of 3 and 2
  // give 4 when their last scans differ, otherwise 3.
  t.scans = std::max(t.scans, o.scans) + (t.lastScan != o.lastScan ? 1 : 0);
  t.lastScan = std::max(t.lastScan, o.lastScan);
  t.tracking = t.tracking || o.tracking;
  t.dirty = true;
  // Only marked dead, never erased, since that would shift the indexes held by cells and groups.
  o.alive = false;
  o.hull.clear();
  o.pending.clear();
  std::erase(groups_[static_cast<size_t>(o.group)].clusters, other);
  if (o.id.IsValid()) {
    if (!t.id.IsValid()) {
      // The younger cluster was the published one: the survivor takes its identity over.
      t.id = o.id;
      t.plane = o.plane;
    } else {
      subsumed_[o.id.value] = t.id.value;
    }
  }
  for (auto& [k, cell] : groups_[static_cast<size_t>(t.group)].cells)
    if (cell.cluster == other) cell.cluster = target;
}

void ArDiscovery::Publish() {
  // Built separately because FindPlane still has to read the previous list for unchanged planes
  // and version numbers.
  std::vector<ArDiscoveredPlane> next;
  next.reserve(planes_.size() + 1);
  for (Cluster& c : clusters_) {
    if (!c.alive) continue;
    if (!c.dirty) {
      if (c.id.IsValid())
        if (const ArDiscoveredPlane* p = FindPlane(c.id)) next.push_back(*p);
      continue;
    }
    c.dirty = false;
    // These limits apply only to first publication. A cluster held back is looked at again once a
    // new cell or a merge makes it dirty.
    if (!c.id.IsValid() && (c.cells < settings_.minPlaneCells || c.scans < settings_.minPlaneScans)) continue;
    if (c.hull.size() < 3) continue;
    uint32_t version = 0;
    // A new plane starts at version 1. One that already has an id continues from its last version,
    // even when a merge passed that id to another cluster.
    if (!c.id.IsValid()) c.id = TrackableId{kPlaneIdBase + nextPlane_++};
    else if (const ArDiscoveredPlane* p = FindPlane(c.id)) version = p->version;

    const Group& g = groups_[static_cast<size_t>(c.group)];
    ArDiscoveredPlane plane;
    plane.id = c.id;
    plane.group = c.group;
    plane.alignment = g.alignment;
    plane.normal = g.frame.normal;
    Rect r = argeom::BoundingRect(c.hull);
    Vec2 centre = r.Center();
    plane.pose = {g.frame.ToWorld(centre), g.frame.Rotation()};
    plane.size = r.Size();
    plane.boundary.reserve(c.hull.size());
    // Boundary points are relative to the centre of the bounding rectangle, matching the pose: a
    // hull from x = 1 to x = 3 has centre 2 and runs from -1 to 1.
    for (Vec2 p : c.hull) plane.boundary.push_back(p - centre);
    plane.area = argeom::Area(c.hull);
    plane.cells = c.cells;
    // Tracking is never withdrawn once reached, even if a later merge changes the shape.
    if (!c.tracking && c.cells >= settings_.trackingCells && plane.area >= settings_.trackingArea) c.tracking = true;
    plane.trackingState = c.tracking ? TrackingState::Tracking : TrackingState::Limited;
    plane.version = version + 1;
    next.push_back(std::move(plane));
  }
  // FindPlane does a binary search on this order.
  std::sort(next.begin(), next.end(),
            [](const ArDiscoveredPlane& a, const ArDiscoveredPlane& b) { return a.id < b.id; });
  planes_ = std::move(next);
}

const ArDiscoveredPlane* ArDiscovery::FindPlane(TrackableId id) const {
  auto it = std::lower_bound(planes_.begin(), planes_.end(), id,
                             [](const ArDiscoveredPlane& p, TrackableId v) { return p.id < v; });
  return it != planes_.end() && it->id == id ? &*it : nullptr;
}

// Gives the id that finally replaced a merged plane, or an invalid id if it was not merged. If 7
// went into 5 and 5 into 2, asking for 7 gives 2. Merges keep the lower id, so the chain must end.
TrackableId ArDiscovery::SubsumedBy(TrackableId id) const {
  auto it = subsumed_.find(id.value);
  if (it == subsumed_.end()) return {};
  // Follow chains of merges to the live plane.
  uint64_t v = it->second;
  for (auto next = subsumed_.find(v); next != subsumed_.end(); next = subsumed_.find(v)) v = next->second;
  return TrackableId{v};
}

}  // namespace eng
