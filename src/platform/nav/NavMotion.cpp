#include "platform/nav/NavMotion.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/nav/NavMeshImpl.h"

namespace eng {

namespace {

constexpr int kMaxPath = 256;
constexpr int kMaxCorners = 32;
// Avoidance looks at the nearest six agents in reach, as crowds usually do: in a swarm round
// the car the seventh and eighth change little and cost a quarter more samples' work.
constexpr int kMaxNeighbours = 6;

Vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }
Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// Agents bucketed by square cells of the ground plane, so that a neighbour search looks at the
// 3 x 3 cells around a point instead of at every agent. Callers make a cell wider than their
// widest search: then nothing within reach lies outside those cells, and the search finds
// exactly what a scan of every agent would.
class NeighbourGrid {
 public:
  void Build(const std::vector<size_t>& members, const std::vector<Vec3>& positions, float cell) {
    cell_ = cell;
    entries_.clear();
    for (size_t j : members) {
      auto [x, z] = CellOf(positions[j]);
      entries_.push_back({Key(x, z), j});
    }
    std::sort(entries_.begin(), entries_.end());
  }

  float Cell() const { return cell_; }

  // Calls f(member) for the members in the cells k rings out from p's cell (k = 0: p's own
  // cell; k = 1: the 8 around it). Every member not in rings 0..k lies at least k cells from p
  // on the ground plane.
  template <class F>
  void Ring(Vec3 p, int64_t k, F&& f) const {
    auto [cx, cz] = CellOf(p);
    if (k == 0) {
      Column(cx, cz, cz, f);
      return;
    }
    // The ring's two side columns whole, its top and bottom rows cell by cell between them.
    Column(cx - k, cz - k, cz + k, f);
    Column(cx + k, cz - k, cz + k, f);
    for (int64_t d = -k + 1; d <= k - 1; ++d) {
      Column(cx + d, cz - k, cz - k, f);
      Column(cx + d, cz + k, cz + k, f);
    }
  }

  // Calls f(member) for the members in the 3 x 3 cells around p, cell by cell.
  template <class F>
  void Around(Vec3 p, F&& f) const {
    auto [cx, cz] = CellOf(p);
    for (int64_t dx = -1; dx <= 1; ++dx) Column(cx + dx, cz - 1, cz + 1, f);
  }

 private:
  struct Entry {
    int64_t key;
    size_t index;
    bool operator<(const Entry& o) const { return key < o.key || (key == o.key && index < o.index); }
  };
  std::pair<int64_t, int64_t> CellOf(Vec3 p) const {
    // Clamped: a far-away agent shares an edge cell instead of overflowing the key.
    auto c = [this](float v) { return static_cast<int64_t>(std::floor(std::clamp(v / cell_, -1e9f, 1e9f))); };
    return {c(p.x), c(p.z)};
  }
  // Cells of one column (same x) have consecutive keys, in increasing z.
  static int64_t Key(int64_t x, int64_t z) { return x * 4000000007LL + z; }
  // Calls f(member) for the members in cells (x, z0) to (x, z1), cell by cell: one search.
  template <class F>
  void Column(int64_t x, int64_t z0, int64_t z1, F& f) const {
    const int64_t last = Key(x, z1);
    auto it = std::lower_bound(entries_.begin(), entries_.end(), Entry{Key(x, z0), 0});
    for (; it != entries_.end() && it->key <= last; ++it) f(it->index);
  }

  float cell_ = 1;
  std::vector<Entry> entries_;
};

}  // namespace

struct NavAgentMotion::Corridor {
  dtPathCorridor path;
  Corridor() { path.init(kMaxPath); }
};

NavAgentMotion::NavAgentMotion() : corridor_(std::make_unique<Corridor>()) {}
NavAgentMotion::~NavAgentMotion() = default;
NavAgentMotion::NavAgentMotion(const NavAgentMotion& other)
    : params(other.params),
      isStopped(other.isStopped),
      corridor_(std::make_unique<Corridor>()),
      position_(other.position_) {}

float NavAgentMotion::RemainingDistance() const {
  if (pending_) return Vec3::Distance(position_, destination_);
  if (!onMesh_) return std::numeric_limits<float>::infinity();
  return hasPath_ ? remaining_ : 0.0f;
}

void NavAgentMotion::Unbind() {
  cornersFresh_ = false;
  onMesh_ = false;
  hasPath_ = false;
  status_ = NavPathStatus::Invalid;
  remaining_ = 0;
  nextIsEnd_ = false;
  steeringTarget_ = position_;
  meshId_ = 0;
  float p[3] = {position_.x, position_.y, position_.z};
  corridor_->path.reset(0, p);
}

bool NavAgentMotion::BindAt(const NavMesh& mesh, Vec3 point) {
  dtNavMeshQuery* q = navdetail::Query(mesh);
  if (!q) return false;
  Vec3 e = mesh.PointSearchExtents();
  float ext[3] = {e.x, e.y, e.z}, p[3] = {point.x, point.y, point.z}, nearest[3];
  dtPolyRef ref = 0;
  q->findNearestPoly(p, ext, navdetail::Filter(mesh), &ref, nearest);
  if (!ref) return false;
  cornersFresh_ = false;
  corridor_->path.reset(ref, nearest);
  position_ = ToVec(nearest);
  steeringTarget_ = position_;
  onMesh_ = true;
  meshId_ = mesh.Id();
  meshRevision_ = mesh.Revision();
  return true;
}

bool NavAgentMotion::Warp(const NavMesh& mesh, Vec3 point) {
  NavAgentMotion probe;  // search first, so that a failed warp changes nothing
  if (!probe.BindAt(mesh, point)) return false;
  BindAt(mesh, point);
  velocity_ = Vec3::Zero();
  relocate_ = false;
  hasDestination_ = false;
  pending_ = false;
  hasPath_ = false;
  status_ = NavPathStatus::Invalid;
  remaining_ = 0;
  nextIsEnd_ = false;
  return true;
}

void NavAgentMotion::Relocate(Vec3 point) {
  cornersFresh_ = false;
  relocate_ = true;
  relocateTo_ = point;
}

void NavAgentMotion::SetDestination(Vec3 target) {
  destination_ = target;
  hasDestination_ = true;
  pending_ = true;
}

void NavAgentMotion::ResetPath() {
  cornersFresh_ = false;
  hasDestination_ = false;
  pending_ = false;
  hasPath_ = false;
  status_ = NavPathStatus::Invalid;
  remaining_ = 0;
  nextIsEnd_ = false;
  steeringTarget_ = position_;
  float p[3] = {position_.x, position_.y, position_.z};
  corridor_->path.reset(corridor_->path.getFirstPoly(), p);
}

void NavAgentMotion::Plan(const NavMesh& mesh) {
  cornersFresh_ = false;
  pending_ = false;
  dtNavMeshQuery* q = navdetail::Query(mesh);
  const dtQueryFilter* filter = navdetail::Filter(mesh);
  dtPathCorridor& c = corridor_->path;
  Vec3 e = mesh.PointSearchExtents();
  float ext[3] = {e.x, e.y, e.z}, target[3] = {destination_.x, destination_.y, destination_.z}, endPos[3];
  float start[3] = {position_.x, position_.y, position_.z};
  dtPolyRef endRef = 0;
  q->findNearestPoly(target, ext, filter, &endRef, endPos);
  dtPolyRef polys[kMaxPath];
  int n = 0;
  dtStatus st = DT_FAILURE;
  if (endRef) st = q->findPath(c.getFirstPoly(), endRef, start, endPos, filter, polys, &n, kMaxPath);
  if (!endRef || dtStatusFailed(st) || n == 0) {
    hasPath_ = false;
    status_ = NavPathStatus::Invalid;
    c.reset(c.getFirstPoly(), start);
    return;
  }
  bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[n - 1] != endRef;
  if (partial) q->closestPointOnPoly(polys[n - 1], endPos, endPos, nullptr);
  c.setCorridor(endPos, polys, n);
  pathEnd_ = ToVec(endPos);
  hasPath_ = true;
  status_ = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

void NavAgentMotion::FindCorners(const NavMesh& mesh) {
  cornersFresh_ = true;
  hasAhead_ = false;
  if (!hasPath_) {
    remaining_ = 0;
    nextIsEnd_ = false;
    steeringTarget_ = position_;
    return;
  }
  dtNavMeshQuery* q = navdetail::Query(mesh);
  dtPathCorridor& c = corridor_->path;
  float verts[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int n = c.findCorners(verts, flags, refs, kMaxCorners, q, navdetail::Filter(mesh));
  if (n == 0) {
    // The library drops corners closer than a centimetre: the agent is at the end.
    steeringTarget_ = pathEnd_;
    remaining_ = Vec3::Distance(position_, pathEnd_);
    nextIsEnd_ = true;
    return;
  }
  float sum = Vec3::Distance(position_, ToVec(verts));
  for (int i = 1; i < n; ++i) sum += Vec3::Distance(ToVec(verts + (i - 1) * 3), ToVec(verts + i * 3));
  if (!(flags[n - 1] & DT_STRAIGHTPATH_END)) sum += Vec3::Distance(ToVec(verts + (n - 1) * 3), pathEnd_);
  remaining_ = sum;
  steeringTarget_ = ToVec(verts);
  nextIsEnd_ = (flags[0] & DT_STRAIGHTPATH_END) != 0;
  // With the end the only corner the way to it is already straight: nothing to shorten.
  if (n > 1) {
    ahead_ = ToVec(verts + 3);
    hasAhead_ = true;
  }
}

void NavAgentMotion::Straighten(const NavMesh& mesh) {
  if (!hasAhead_) return;
  // The corridor may change: the corners found are those of the path before.
  cornersFresh_ = false;
  float ahead[3] = {ahead_.x, ahead_.y, ahead_.z};
  corridor_->path.optimizePathVisibility(ahead, params.radius * 30.0f, navdetail::Query(mesh), navdetail::Filter(mesh));
}

Vec3 NavAgentMotion::Desired(float dt) const {
  if (!onMesh_ || !hasPath_ || isStopped) return Vec3::Zero();
  float toStop = remaining_ - params.stoppingDistance;
  if (toStop <= 0) return Vec3::Zero();
  Vec3 dir = Flat(steeringTarget_ - position_).Normalized();
  if (dir == Vec3::Zero()) return Vec3::Zero();
  float speed = std::max(params.speed, 0.0f);
  // Braking curve: the speed from which `acceleration` stops the agent in toStop metres.
  if (params.autoBraking) speed = std::min(speed, std::sqrt(2.0f * std::max(params.acceleration, 1e-4f) * toStop));
  return dir * speed;
}

struct NavCrowd::Impl {
  dtObstacleAvoidanceQuery avoid;
  dtObstacleAvoidanceParams avoidParams{};
  std::vector<Vec3> desired, chosen;
  struct Near {
    float d2;
    size_t j;
  };
  NeighbourGrid grid;
  // The nearest few found so far, nearest first (at most kMaxNeighbours).
  std::array<Near, kMaxNeighbours> near{};
  size_t nearCount = 0;
  struct Push {
    size_t j;
    Vec3 push;
  };
  std::vector<Push> pushes;
  std::vector<size_t> avoiding;
  std::vector<Vec3> built;  // positions the grid was built from
  float largest = 0;        // largest radius among the avoiding agents
  uint64_t step = 0;        // steps taken, for the avoidance turns
  Impl() {
    avoid.init(kMaxNeighbours, 0);
    avoidParams.velBias = 0.5f;
    avoidParams.weightDesVel = 2.0f;
    avoidParams.weightCurVel = 0.75f;
    avoidParams.weightSide = 0.75f;
    avoidParams.weightToi = 2.5f;
    avoidParams.horizTime = 2.5f;
    avoidParams.gridSize = 33;
    // Adaptive sampling: 5 directions x 2 rings (+ the centre) refined twice, 22 samples an
    // agent. Measured with 80 chasers hunting the car: the same mean distance to the car and
    // share within 10 cm as 7 x 2 refined three times (45 samples), at half the sampling cost.
    avoidParams.adaptiveDivs = 5;
    avoidParams.adaptiveRings = 2;
    avoidParams.adaptiveDepth = 2;
  }

  static void Prepare(NavAgentMotion& a, const NavMesh* mesh);
  void Avoid(std::span<NavAgentMotion* const> agents, std::span<const NavMesh* const> meshes, size_t count, float dt);
  bool SampleAvoidance(std::span<NavAgentMotion* const> agents, std::span<const NavMesh* const> meshes, size_t i);
  void Move(std::span<NavAgentMotion* const> agents, std::span<const NavMesh* const> meshes, size_t count, float dt);
  void Separate(std::span<NavAgentMotion* const> agents, std::span<const NavMesh* const> meshes, size_t count);
};

NavCrowd::NavCrowd() : impl_(std::make_unique<Impl>()) {}
NavCrowd::~NavCrowd() = default;

// Binding to the mesh (or noticing it changed under the agent), a requested path, corners.
void NavCrowd::Impl::Prepare(NavAgentMotion& a, const NavMesh* mesh) {
  if (a.relocate_) {
    a.relocate_ = false;
    a.position_ = a.relocateTo_;
    if (a.onMesh_) a.Unbind();
    if (a.hasDestination_) a.pending_ = true;
  }
  if (!mesh) {
    if (a.onMesh_) a.Unbind();
  } else {
    if (a.onMesh_ && a.meshId_ != mesh->Id()) a.Unbind();
    if (a.onMesh_ && a.meshRevision_ != mesh->Revision()) {
      // Tiles were rebuilt: polygon references may be stale. Stand again where the agent
      // is and follow a fresh path to the same destination.
      a.meshRevision_ = mesh->Revision();
      a.cornersFresh_ = false;
      if (!navdetail::Query(*mesh)->isValidPolyRef(a.corridor_->path.getFirstPoly(), navdetail::Filter(*mesh))) {
        a.Unbind();
      } else if (a.hasDestination_ && !a.pending_) {
        a.Plan(*mesh);
      }
    }
    if (!a.onMesh_ && a.BindAt(*mesh, a.position_) && a.hasDestination_) a.pending_ = true;
  }
  if (a.pending_) {
    if (a.onMesh_) {
      a.Plan(*mesh);
    } else {
      // A request from off the mesh fails at once: no path, and no destination kept.
      a.pending_ = false;
      a.hasDestination_ = false;
      a.hasPath_ = false;
      a.status_ = NavPathStatus::Invalid;
    }
  }
  if (a.onMesh_) {
    // The corners found at the end of the last step stand while nothing has changed since.
    if (!a.cornersFresh_) a.FindCorners(*mesh);
    a.Straighten(*mesh);
  }
  if (!a.onMesh_) a.velocity_ = Vec3::Zero();
}

// Desired velocities, then the chosen ones after avoidance against neighbours on the same mesh.
void NavCrowd::Impl::Avoid(std::span<NavAgentMotion* const> agents, std::span<const NavMesh* const> meshes,
                           size_t count, float dt) {
  desired.assign(count, Vec3::Zero());
  for (size_t i = 0; i < count; ++i)
    if (agents[i]->onMesh_) desired[i] = agents[i]->Desired(dt);
  chosen = desired;
  // Neighbours come from a grid of the avoiding agents, searched ring by ring outwards from
  // each agent until its nearest few are certain (SampleAvoidance).
  avoiding.clear();
  built.resize(count);
  largest = 0;
  for (size_t i = 0; i < count; ++i) {
    built[i] = agents[i]->position_;
    if (!agents[i]->onMesh_ || !agents[i]->params.avoidance) continue;
    avoiding.push_back(i);
    largest = std::max(largest, std::fabs(agents[i]->params.radius));
  }
  grid.Build(avoiding, built, std::max(4.0f * largest, 1e-3f));
  ++step;
  for (size_t i = 0; i < count; ++i) {
    NavAgentMotion& a = *agents[i];
    if (!a.onMesh_ || !a.params.avoidance || desired[i] == Vec3::Zero()) continue;
    // Agents among others sample every other step, taking turns by index; in between an agent
    // keeps the velocity its sampling chose on the step before (a frame old at 60 steps a
    // second). The sampling is the crowd's dearest work. An agent that found no one near on
    // its last step looks again at once.
    if (a.avoidStep_ + 1 == step && (i + step) % 2 == 1) {
      chosen[i] = a.avoidVelocity_;
      continue;
    }
    if (SampleAvoidance(agents, meshes, i)) {
      a.avoidVelocity_ = chosen[i];
      a.avoidStep_ = step;
    }
  }
}

// Agent i's velocity chosen among samples around its desired one, against its nearest few
// neighbours in reach; false (the desired velocity stands) when none is in reach.
bool NavCrowd::Impl::SampleAvoidance(std::span<NavAgentMotion* const> agents, std::span<const NavMesh* const> meshes,
                                     size_t i) {
  const NavAgentMotion& a = *agents[i];
  // Avoidance reaches 12 radii plus the other's radius. The nearest few in order (distance,
  // then index: a total order, so the same few as a full sort of every agent in reach), kept
  // sorted as they are found: most agents in reach are farther than the few already kept.
  const float range = a.params.radius * 12.0f;
  const auto closer = [](const Near& x, const Near& y) { return x.d2 < y.d2 || (x.d2 == y.d2 && x.j < y.j); };
  const size_t want = static_cast<size_t>(kMaxNeighbours);
  nearCount = 0;
  for (int64_t k = 0;; ++k) {
    // The grid holds only agents on a mesh that avoid (Avoid builds it so).
    grid.Ring(a.position_, k, [&](size_t j) {
      if (j == i || meshes[j] != meshes[i]) return;
      const NavAgentMotion& b = *agents[j];
      float d2 = Flat(b.position_ - a.position_).SqrMagnitude();
      float r = range + b.params.radius;
      if (!(d2 < r * r)) return;
      const Near n{d2, j};
      if (nearCount == want && !closer(n, near[want - 1])) return;
      size_t at = nearCount < want ? nearCount++ : want - 1;
      for (; at > 0 && closer(n, near[at - 1]); --at) near[at] = near[at - 1];
      near[at] = n;
    });
    // Agents not seen yet are at least k cells away: past the reach, or farther than the
    // nearest few already found, none of them can count.
    const float seen = static_cast<float>(k) * grid.Cell();
    if (seen > range + largest) break;
    if (nearCount == want && near[want - 1].d2 < seen * seen) break;
  }
  if (nearCount == 0) return false;
  avoid.reset();
  for (size_t k = 0; k < nearCount; ++k) {
    const Near& n = near[k];
    const NavAgentMotion& b = *agents[n.j];
    float p[3] = {b.position_.x, b.position_.y, b.position_.z};
    float v[3] = {b.velocity_.x, 0, b.velocity_.z};
    float dv[3] = {desired[n.j].x, 0, desired[n.j].z};
    avoid.addCircle(p, b.params.radius, v, dv);
  }
  float p[3] = {a.position_.x, a.position_.y, a.position_.z};
  float v[3] = {a.velocity_.x, 0, a.velocity_.z};
  float dv[3] = {desired[i].x, 0, desired[i].z};
  float nv[3];
  avoid.sampleVelocityAdaptive(p, a.params.radius, a.params.speed, v, dv, nv, &avoidParams);
  chosen[i] = {nv[0], 0, nv[2]};
  return true;
}

// Accelerate toward the chosen velocity and slide along the mesh.
void NavCrowd::Impl::Move(std::span<NavAgentMotion* const> agents, std::span<const NavMesh* const> meshes, size_t count,
                          float dt) {
  for (size_t i = 0; i < count; ++i) {
    NavAgentMotion& a = *agents[i];
    if (!a.onMesh_ || dt <= 0) continue;
    const NavMesh& mesh = *meshes[i];
    Vec3 vel = Vec3::MoveTowards(Flat(a.velocity_), chosen[i], std::max(a.params.acceleration, 0.0f) * dt);
    Vec3 step = vel * dt;
    // Never step past the stopping point in one frame.
    if (a.hasPath_ && a.nextIsEnd_) {
      float toStop = std::max(a.remaining_ - a.params.stoppingDistance, 0.0f);
      float len = step.Magnitude();
      if (len > toStop && len > 0) step = step * (toStop / len);
    }
    Vec3 before = a.position_;
    Vec3 target = before + step;
    float t[3] = {target.x, target.y, target.z};
    a.corridor_->path.movePosition(t, navdetail::Query(mesh), navdetail::Filter(mesh));
    a.position_ = ToVec(a.corridor_->path.getPos());
    a.velocity_ = (a.position_ - before) / dt;
  }
}

// Push overlapping avoiding agents apart, half each, and settle them on the mesh.
void NavCrowd::Impl::Separate(std::span<NavAgentMotion* const> agents, std::span<const NavMesh* const> meshes,
                              size_t count) {
  // Overlap needs two radii at most: cells of four radii leave one radius of slack either side
  // for agents pushed since the grid saw them; past that the grid is built again.
  const float cell = std::max(4.0f * largest * 1.01f, 1e-3f);
  const float slack = 0.45f * (cell - 2.0f * largest);
  for (int iter = 0; iter < 2; ++iter) {
    for (size_t i = 0; i < count; ++i) built[i] = agents[i]->position_;
    grid.Build(avoiding, built, cell);
    for (size_t i = 0; i < count; ++i) {
      NavAgentMotion& a = *agents[i];
      if (!a.onMesh_ || !a.params.avoidance) continue;
      // The pushes are summed in index order, as a scan of every agent would add them.
      pushes.clear();
      grid.Around(a.position_, [&](size_t j) {
        const NavAgentMotion& b = *agents[j];
        if (j == i || meshes[j] != meshes[i]) return;
        Vec3 d = Flat(a.position_ - b.position_);
        const float reach = a.params.radius + b.params.radius;
        // Clearly apart (with room for rounding): no square root needed.
        if (d.SqrMagnitude() > reach * reach * 1.001f) return;
        float dist = d.Magnitude();
        float overlap = reach - dist;
        if (overlap <= 0) return;
        // Coincident agents part along a direction fixed by their order.
        Vec3 dir = dist > 1e-5f ? d / dist : (i < j ? Vec3::Right() : Vec3::Left());
        pushes.push_back({j, dir * (overlap * 0.5f)});
      });
      std::sort(pushes.begin(), pushes.end(), [](const Push& x, const Push& y) { return x.j < y.j; });
      Vec3 push;
      for (const Push& p : pushes) push += p.push;
      if (push == Vec3::Zero()) continue;
      Vec3 target = a.position_ + push;
      float t[3] = {target.x, target.y, target.z};
      a.corridor_->path.movePosition(t, navdetail::Query(*meshes[i]), navdetail::Filter(*meshes[i]));
      a.position_ = ToVec(a.corridor_->path.getPos());
      // Pushed far from where the grid saw it (a crowd piled on one spot): bucket again.
      if (Flat(a.position_ - built[i]).Magnitude() > slack) {
        for (size_t k = 0; k < count; ++k) built[k] = agents[k]->position_;
        grid.Build(avoiding, built, cell);
      }
    }
  }
}

void NavCrowd::Step(std::span<NavAgentMotion* const> agents, std::span<const NavMesh* const> meshes, float dt) {
  const size_t count = std::min(agents.size(), meshes.size());
  for (size_t i = 0; i < count; ++i) Impl::Prepare(*agents[i], meshes[i]);
  impl_->Avoid(agents, meshes, count, dt);
  impl_->Move(agents, meshes, count, dt);
  impl_->Separate(agents, meshes, count);
  // Corners and remaining distance from where the agents now stand.
  for (size_t i = 0; i < count; ++i)
    if (agents[i]->onMesh_) agents[i]->FindCorners(*meshes[i]);
}

}  // namespace eng
