#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "ArTestScene.h"
#include "platform/ar/ArGeometry.h"
#include "platform/math/Random.h"

namespace eng::test {
namespace {

TEST(ArGeometry, HullAreaAndContainment) {
  // A square with interior and collinear points: the hull keeps the four corners only.
  std::vector<Vec2> pts = {{0, 0}, {2, 0}, {1, 0}, {2, 2}, {0, 2}, {1, 1}, {0.5f, 1.5f}, {0, 1}};
  std::vector<Vec2> hull = argeom::ConvexHull(pts);
  ASSERT_EQ(hull.size(), 4u);
  EXPECT_GT(argeom::SignedArea2(hull), 0.0f) << "counter-clockwise";
  EXPECT_FLOAT_EQ(argeom::Area(hull), 4.0f);
  Vec2 c = argeom::Centroid(hull);
  EXPECT_FLOAT_EQ(c.x, 1.0f);
  EXPECT_FLOAT_EQ(c.y, 1.0f);
  EXPECT_TRUE(argeom::Contains(hull, {1.9f, 0.1f}));
  EXPECT_FALSE(argeom::Contains(hull, {2.1f, 1.0f}));
  EXPECT_FLOAT_EQ(argeom::DistanceOutside(hull, {3, 1}), 1.0f);
  EXPECT_FLOAT_EQ(argeom::DistanceOutside(hull, {1, 1}), 0.0f);
  // A concave L: the notch is outside.
  std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  EXPECT_FALSE(argeom::Contains(l, {1.5f, 1.5f}));
  EXPECT_TRUE(argeom::Contains(l, {0.5f, 1.5f}));
  EXPECT_FLOAT_EQ(argeom::Area(l), 3.0f);
}

TEST(ArRoom, ShippedRoomHasTheFurnitureAndFacesInwards) {
  ArRoom room = ShippedRoom();
  EXPECT_EQ(room.name, "living-room");
  for (const char* name : {"floor", "ceiling", "wall-back", "wall-front", "wall-left", "wall-right", "coffee-table/top",
                           "desk/top", "shelf/front"})
    EXPECT_GE(room.FindSurface(name), 0) << name;
  const ArSurface& floor = room.surfaces[static_cast<size_t>(room.FindSurface("floor"))];
  EXPECT_NEAR(floor.area, 20.0f, 1e-3f);
  EXPECT_EQ(floor.normal, Vec3::Up());
  EXPECT_EQ(room.surfaces[static_cast<size_t>(room.FindSurface("ceiling"))].normal, Vec3::Down());
  EXPECT_EQ(room.lights.size(), 2u);

  // From the middle of the room every direction meets a surface, and only from the front.
  Vec3 centre{0, 1.3f, -1};
  for (Vec3 dir : {Vec3::Up(), Vec3::Down(), Vec3::Left(), Vec3::Right(), Vec3::Forward(), Vec3::Back()}) {
    auto hit = room.Raycast(Ray(centre, dir), 100);
    ASSERT_TRUE(hit.has_value()) << dir.ToString();
    EXPECT_LT(Vec3::Dot(hit->normal, dir), 0.0f);
  }
  // Straight down over the coffee table: its top, not the floor under it.
  auto hit = room.Raycast(Ray({0, 1.3f, 0.3f}, Vec3::Down()), 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(room.surfaces[static_cast<size_t>(hit->surface)].name, "coffee-table/top");
  EXPECT_NEAR(hit->distance, 0.85f, 1e-4f);
  // Outside the room, looking in through a wall's back: nothing stops the ray at that wall.
  auto inward = room.Raycast(Ray({0, 1.3f, -3}, Vec3::Forward()), 100);
  ASSERT_TRUE(inward.has_value());
  EXPECT_NE(room.surfaces[static_cast<size_t>(inward->surface)].name, "wall-front");
}

// The coffee table and the desk stand on four legs: under their tops a ray passes between the
// legs to the floor and the wall behind, a ray at a leg stops at it, and the tops have an
// underside seen from below.
TEST(ArRoom, ShippedTablesStandOnFourLegs) {
  ArRoom room = ShippedRoom();
  auto nameOf = [&](const std::optional<ArSurfaceHit>& hit) {
    return hit ? room.surfaces[static_cast<size_t>(hit->surface)].name : std::string("nothing");
  };
  for (const char* table : {"coffee-table", "desk"}) {
    SCOPED_TRACE(table);
    const std::string t = table;
    const int topIndex = room.FindSurface(t + "/top");
    ASSERT_GE(topIndex, 0);
    const Bounds top = room.surfaces[static_cast<size_t>(topIndex)].bounds;
    const int bottom = room.FindSurface(t + "/bottom");
    ASSERT_GE(bottom, 0);
    EXPECT_EQ(room.surfaces[static_cast<size_t>(bottom)].normal, Vec3::Down());
    const Vec3 centre = top.center;
    // Straight up from the floor under the middle: the underside, a few centimetres below the top.
    auto up = room.Raycast(Ray({centre.x, 0.01f, centre.z}, Vec3::Up()), 10);
    EXPECT_EQ(nameOf(up), t + "/bottom");
    ASSERT_TRUE(up.has_value());
    EXPECT_GT(up->point.y, top.Max().y - 0.06f);
    EXPECT_LT(up->point.y, top.Max().y - 0.02f);
    for (const char* corner : {"leg-front-left", "leg-front-right", "leg-back-left", "leg-back-right"}) {
      SCOPED_TRACE(corner);
      const int front = room.FindSurface(t + "/" + corner + "/front");
      ASSERT_GE(front, 0);
      const Bounds leg = room.surfaces[static_cast<size_t>(front)].bounds;
      EXPECT_LT(leg.Size().x, 0.06f);
      EXPECT_NEAR(leg.Min().y, 0.0f, 1e-5f) << "stands on the floor";
      EXPECT_GT(leg.Max().y, top.Max().y - 0.06f) << "reaches the underside";
      EXPECT_EQ(room.FindSurface(t + "/" + corner + "/top"), -1) << "a leg's top is inside the table's";
    }
    // Low across the room, at the height of a toy car: between the front legs under the top the
    // ray goes on past the table; aimed at the front-left leg it stops there.
    const int legIndex = room.FindSurface(t + "/leg-front-left/front");
    const Bounds leg = room.surfaces[static_cast<size_t>(legIndex)].bounds;
    auto between = room.Raycast(Ray({centre.x, 0.03f, top.Min().z - 0.3f}, Vec3::Forward()), 10);
    EXPECT_EQ(nameOf(between).rfind(t + "/", 0), std::string::npos) << nameOf(between);
    auto atLeg = room.Raycast(Ray({leg.center.x, 0.03f, top.Min().z - 0.3f}, Vec3::Forward()), 10);
    EXPECT_EQ(nameOf(atLeg), t + "/leg-front-left/front");
  }
}

// The room skips whole pieces (a box, a table top, a leg) that a ray cannot reach: what it
// finds is what testing every surface finds, for rays from all over the room in every
// direction, along the room's axes too (zero direction components), and from inside a piece.
TEST(ArRoom, RaycastFindsWhatTestingEverySurfaceFinds) {
  ArRoom room = ShippedRoom();
  auto everySurface = [&](const Ray& ray, float reach) {
    int best = -1;
    float bestT = reach;
    for (size_t i = 0; i < room.surfaces.size(); ++i) {
      const ArSurface& s = room.surfaces[i];
      if (Vec3::Dot(ray.direction, s.normal) >= 0) continue;
      auto t = argeom::RayPlane(ray, s.frame.origin, s.normal);
      if (!t || *t > bestT || !argeom::Contains(s.outline, s.frame.ToPlane(ray.GetPoint(*t)))) continue;
      bestT = *t;
      best = static_cast<int>(i);
    }
    return best;
  };
  Random random(7);
  int hits = 0, legHits = 0;
  for (int i = 0; i < 20000; ++i) {
    Vec3 origin{random.Range(-1.9f, 1.9f), random.Range(0.01f, 2.5f), random.Range(-2.4f, 2.4f)};
    if (i % 4 == 0) origin = {random.Range(-0.6f, 0.6f), random.Range(0.01f, 0.6f), random.Range(-0.1f, 0.7f)};
    Vec3 direction = random.OnUnitSphere();
    if (i % 10 == 0)
      direction = std::array<Vec3, 6>{Vec3::Up(),    Vec3::Down(),    Vec3::Left(),
                                      Vec3::Right(), Vec3::Forward(), Vec3::Back()}[i / 10 % 6];
    const Ray ray(origin, direction);
    const float reach = i % 3 == 0 ? 0.5f : 10.0f;
    auto hit = room.Raycast(ray, reach);
    const int expected = everySurface(ray, reach);
    ASSERT_EQ(hit ? hit->surface : -1, expected) << origin.ToString() << " " << direction.ToString();
    hits += hit.has_value();
    legHits += hit && room.surfaces[static_cast<size_t>(hit->surface)].name.find("/leg-") != std::string::npos;
  }
  EXPECT_GT(hits, 10000);
  EXPECT_GT(legHits, 20);
}

// The shipped room's textures are read with it, and each picture's average is the colour the
// surface gives (what the light estimate reads).
TEST(ArRoom, ShippedRoomReadsItsTexturesAndTheirAveragesMatchTheColours) {
  ArRoom room = ShippedRoom();
  int textured = 0;
  for (const ArSurface& s : room.surfaces) {
    if (s.texture.empty()) continue;
    SCOPED_TRACE(s.name + " " + s.texture);
    ASSERT_NE(s.picture, nullptr);
    EXPECT_GE(s.picture->Width(), 64);
    ++textured;
    if (s.name == "window") continue;  // a picture of what lies outside, brighter than its colour
    EXPECT_NEAR(s.pictureAverage.Grayscale(), s.color.Grayscale(), 0.12f);
  }
  EXPECT_EQ(textured, static_cast<int>(room.surfaces.size())) << "every surface of the shipped room is textured";
}

// A texture that cannot be read leaves its surface in its colour; the room still loads.
TEST(ArRoom, AnUnreadableTextureLeavesTheSurfaceInItsColour) {
  const std::string dir = ::testing::TempDir() + "/room-textures";
  std::filesystem::create_directories(dir + "/rooms");
  std::ofstream(dir + "/rooms/bare.json")
      << R"({"name": "bare", "surfaces": [{"vertices": [[0,0,0],[0,0,1],[1,0,0]], "texture": "missing.png"},
                                           {"vertices": [[0,1,0],[0,1,1],[1,1,0]], "texture": "broken.png"}]})";
  std::ofstream(dir + "/rooms/broken.png") << "not a picture";
  ArRoomResult r = LoadRoom("bare", dir);
  ASSERT_TRUE(r) << r.error;
  ASSERT_EQ(r.room->surfaces.size(), 2u);
  for (const ArSurface& s : r.room->surfaces) EXPECT_EQ(s.picture, nullptr) << s.texture;
}

// The shipped room is read when something first needs it; a pose given before that stays,
// while a room set explicitly still puts the device at its start pose.
TEST(ArRoom, FirstUseOfTheRoomKeepsAPoseGivenBefore) {
  TestWorld tw;
  ArPlatform& ar = ArPlatform::Get(tw.world);
  const ArPose dana{{0.8f, 1.4f, 1.5f}, Quat::Euler(10, 20, 0)};
  ar.SetDevicePose(dana);
  ASSERT_FALSE(ar.Room().surfaces.empty());
  EXPECT_EQ(ar.DevicePose().position, dana.position);

  ArRoom room = ar.Room();
  room.startPose = {{0.1f, 1.0f, 0.1f}, Quat{}};
  ar.SetRoom(room);
  EXPECT_EQ(ar.DevicePose().position, room.startPose.position);
}

TEST(ArRoom, LoaderNamesTheFirstProblem) {
  struct Case {
    const char* json;
    const char* error;  // fragment of the message; empty for a valid room
  };
  const Case cases[] = {
      {R"({"name": "r", "surfaces": [{"vertices": [[0,0,0],[0,0,1],[1,0,0]]}]})", ""},
      {R"({"name": "r", "colour": "red"})", "colour: unknown key"},
      {R"({"surfaces": [{"vertices": [[0,0,0],[0,0,1]]}]})", "surfaces[0].vertices"},
      {R"({"surfaces": [{"vertices": [[0,0,0],[0,0,1],[1,0,1],[1,0.5,0]]}]})", "not flat"},
      {R"({"surfaces": [{"vertices": [[0,0,0],[0,0,1],[1,0,0]], "color": "ultraviolet"}]})", "surfaces[0].color"},
      {R"({"surfaces": [{"vertices": [[0,0,0],[0,0,1],[1,0,0]], "features": 2}]})",
       "surfaces[0].features: is out of range"},
      {R"({"boxes": [{"name": "b", "min": [0,0,0], "max": [1,0,1]}]})", "boxes[0].max"},
      {R"({"lights": [{"direction": [0,0,0]}]})", "lights[0].direction"},
      {R"({"lights": [{"keys": [{"time": 2, "intensity": 1}, {"time": 1}]}]})", "lights[0].keys[1].time"},
      {R"({"lights": [{"keys": [{"intensity": 1}]}]})", "lights[0].keys[0].time: is required"},
      {R"({"start": {"position": [0, 1]}})", "start.position"},
      {R"(// comments are fine
          {"name": "c", "boxes": [{"min": [0,0,0], "max": [1,1,1]}]})",
       ""},
      {R"({"name": )", "not valid JSON"},
      {R"({"surfaces": [{"vertices": [[0,0,0],[0,0,1],[1,0,0]], "texture": "../secret.png"}]})", "surfaces[0].texture"},
      {R"({"surfaces": [{"vertices": [[0,0,0],[0,0,1],[1,0,0]], "texture": "sub/oak.png"}]})", "surfaces[0].texture"},
      {R"({"boxes": [{"min": [0,0,0], "max": [1,1,1], "texture": "oak.gif"}]})", "boxes[0].texture"},
      {R"({"surfaces": [{"vertices": [[0,0,0],[0,0,1],[1,0,0]], "textureSize": [0, 1]}]})",
       "surfaces[0].textureSize: is out of range"},
      {R"({"surfaces": [{"vertices": [[0,0,0],[0,0,1],[1,0,0]], "emission": -1}]})", "surfaces[0].emission"},
      {R"({"camera": {"grain": 2}})", "camera.grain: is out of range"},
      {R"({"camera": {"autoExposure": 1}})", "camera.autoExposure: must be true or false"},
      {R"({"camera": {"iso": 100}})", "camera.iso: unknown key"},
      {R"({"camera": {"grain": 0.04, "vignette": 0.3, "autoExposure": true},
           "boxes": [{"min": [0,0,0], "max": [1,1,1], "texture": "oak_2-dark.jpg", "textureSize": [0.5, 2]}]})",
       ""},
      {R"({"boxes": [{"min": [0,0,0], "max": [1,0.5,0.6], "legs": {"size": 0.05, "top": 0.04}}]})", ""},
      {R"({"boxes": [{"min": [0,0,0], "max": [1,0.5,0.6], "legs": {"feet": 4}}]})", "boxes[0].legs.feet: unknown key"},
      {R"({"boxes": [{"min": [0,0,0], "max": [1,0.5,0.6], "legs": {"top": 0.5}}]})",
       "boxes[0].legs.top: must be thinner"},
      {R"({"boxes": [{"min": [0,0,0], "max": [1,0.5,0.6], "legs": {"size": 0.2, "inset": 0.1}}]})",
       "boxes[0].legs.size: leaves no room"},
      {R"({"boxes": [{"min": [0,0,0], "max": [1,0.5,0.6], "legs": {"size": 0}}]})",
       "boxes[0].legs.size: is out of range"},
      {R"({"boxes": [{"min": [0,0,0], "max": [1,0.5,0.6], "legs": {"texture": "../leg.png"}}]})",
       "boxes[0].legs.texture"},
      {R"({"boxes": [{"min": [0,0,0], "max": [1,0.5,0.6], "legs": 4}]})", "boxes[0].legs: must be an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    ArRoomResult r = ParseRoom(c.json);
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(r) << r.error;
    } else {
      EXPECT_FALSE(r);
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
  }
  ArRoomResult box = ParseRoom(R"({"boxes": [{"name": "b", "min": [0,0,0], "max": [1,1,1]}]})");
  ASSERT_TRUE(box);
  EXPECT_EQ(box.room->surfaces.size(), 5u) << "top and four sides";
  ArRoomResult look = ParseRoom(R"({"camera": {"grain": 0.04, "vignette": 0.3, "autoExposure": true},
      "boxes": [{"min": [0,0,0], "max": [1,1,1], "textureSize": [0.5, 2]}]})");
  ASSERT_TRUE(look);
  EXPECT_FLOAT_EQ(look.room->camera.grain, 0.04f);
  EXPECT_FLOAT_EQ(look.room->camera.vignette, 0.3f);
  EXPECT_TRUE(look.room->camera.autoExposure);
  for (const ArSurface& f : look.room->surfaces) {
    EXPECT_EQ(f.textureSize, Vec2(0.5f, 2)) << f.name;
    EXPECT_TRUE(f.castsShadows) << "furniture shades the baked light";
  }
  // A table: its top with an underside, and four sides of each of four legs, which take their
  // own picture and repeat.
  ArRoomResult table = ParseRoom(R"({"boxes": [{"name": "t", "min": [0,0,0], "max": [1,0.5,0.6], "texture": "top.png",
      "textureSize": [1, 0.5], "legs": {"size": 0.05, "inset": 0.02, "top": 0.04, "texture": "leg.png",
      "textureSize": [0.1, 0.4]}}]})");
  ASSERT_TRUE(table) << table.error;
  EXPECT_EQ(table.room->surfaces.size(), 6u + 16u);
  for (const ArSurface& f : table.room->surfaces) {
    bool leg = f.name.find("/leg-") != std::string::npos;
    EXPECT_EQ(f.texture, leg ? "leg.png" : "top.png") << f.name;
    EXPECT_EQ(f.textureSize, leg ? Vec2(0.1f, 0.4f) : Vec2(1, 0.5f)) << f.name;
    EXPECT_TRUE(f.castsShadows) << f.name;
  }
  EXPECT_FALSE(LoadRoom("../etc", TT_DATA_DIR));
  EXPECT_FALSE(LoadRoom("no-such-room", TT_DATA_DIR));
}

TEST(ArDevicePath, InterpolatesHoldsAndLoops) {
  ArDevicePath path;
  ASSERT_TRUE(path.Add(0, {0, 1, 0}, Vec3(0, 0, 0)));
  ASSERT_TRUE(path.Add(2, {2, 1, 0}, Vec3(0, 90, 0)));
  EXPECT_FALSE(path.Add(2, {9, 9, 9}, Vec3(0, 0, 0))) << "times must increase";
  ArPose mid = path.Evaluate(1);
  EXPECT_NEAR(mid.position.x, 1.0f, 1e-5f);
  EXPECT_NEAR(mid.rotation.EulerAngles().y, 45.0f, 1e-2f);
  EXPECT_EQ(path.Evaluate(5).position, Vec3(2, 1, 0));
  path.loop = true;
  EXPECT_NEAR(path.Evaluate(3).position.x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace eng::test
