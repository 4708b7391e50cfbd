#pragma once
// Small navigation scenes for the character tests: a 1 m floor (top at y = 0.01) with its
// navigation surface, marker objects and agents.
#include <vector>

#include "TestWorld.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSource.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavSystem.h"

namespace tabletop::test {

inline constexpr float kVrch = 0.01f;  // floor top

// The floor (1 m x 1 m) and, when wanted, an island floor 0.3 m wide centred at x = 0.8.
inline eng::SceneObject& Podlaha(eng::test::TestWorld& t, bool ostrov = false) {
  eng::SceneObject& floor = t.Create("Floor");
  floor.AddComponent<eng::NavSurface>();
  floor.AddComponent<eng::NavSource>().SetBox(eng::Vec3::Zero(), {1, 0.02f, 1});
  if (ostrov) {
    eng::SceneObject& island = t.Create("Island", &floor);
    island.GetTransform().SetLocalPosition({0.8f, 0, 0});
    island.AddComponent<eng::NavSource>().SetBox(eng::Vec3::Zero(), {0.3f, 0.02f, 0.3f});
  }
  return floor;
}

inline eng::SceneObject& Znacka(eng::test::TestWorld& t, const char* name, eng::Vec3 p, const char* tag = nullptr) {
  eng::SceneObject& o = t.Create(name);
  o.GetTransform().SetPosition(p);
  if (tag != nullptr) o.SetTag(tag);
  return o;
}

// Records the agent's destination each time it changes.
struct CileZaznam {
  std::vector<eng::Vec3> cile;
  void Sleduj(eng::test::TestWorld& t, const eng::NavAgent& agent) {
    t.beforeFrame.push_back([this, &agent](int64_t) {
      eng::Vec3 d = agent.Destination();
      if (cile.empty() || (cile.back() - d).SqrMagnitude() > 1e-8f) cile.push_back(d);
    });
  }
};

// The recorded destinations that are one of the markers, as marker indices.
inline std::vector<int> Poradi(const CileZaznam& z, const std::vector<eng::SceneObject*>& znacky) {
  std::vector<int> out;
  for (eng::Vec3 c : z.cile)
    for (size_t i = 0; i < znacky.size(); ++i)
      if ((c - znacky[i]->GetTransform().Position()).SqrMagnitude() < 1e-8f) out.push_back(static_cast<int>(i));
  return out;
}

}  // namespace tabletop::test
