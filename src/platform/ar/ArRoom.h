#pragma once
// The simulated real world: a room of flat surfaces and lights, in session space (metres,
// left-handed, Y up; the room's floor is at y = 0). The AR platform discovers planes by
// casting rays against these surfaces, estimates light from the room's lights, and builds the
// environment depth image from them; the renderer draws the surfaces as the camera feed.
// Rooms are data: data/rooms/<name>.json, format in data/rooms/README.md.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ar/ArGeometry.h"
#include "platform/ar/ArTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/render/Texture.h"

namespace eng {

// One flat, convex or concave, simple polygon of the room.
struct ArSurface {
  std::string name;
  std::vector<Vec3> vertices;  // clockwise seen from the front (the side the surface faces)
  Color color = Color::Gray();
  std::string texture;  // optional image name, relative to the room file
  // Metres one repeat of the texture covers: u along the surface's horizontal (world x on a
  // floor or table top), v upwards on a wall (world z on a floor). The first repeat starts at
  // the surface's lowest u and v.
  Vec2 textureSize{1, 1};
  // Light the surface gives off itself (a window, a lamp shade), in the units of the lights'
  // intensity: the feed shows it that much brighter than its lighting alone.
  float emission = 0;
  // Whether it shades the room's baked light (furniture does; the walls, floor and ceiling that
  // the lights come through or from do not).
  bool castsShadows = false;
  // The decoded texture (LoadRoom; null without one or when it cannot be read) and its average
  // colour. The feed shows the texture's pattern at the surface's colour: the pattern divided
  // by its average, times color.
  std::shared_ptr<Texture> picture;
  Color pictureAverage = Color::White();
  // 0..1: how much visual texture the surface has (the share of ray hits that give a feature
  // point). A blank white ceiling is near 0, a wooden table near 1.
  float features = 0.8f;

  // Derived by ArRoom::Finish().
  Vec3 normal{0, 1, 0};
  argeom::PlaneFrame frame;
  std::vector<Vec2> outline;  // vertices in frame coordinates
  float area = 0;
  Bounds bounds;
};

// A light's state at one moment. Direction is the way the light travels (unit).
struct ArLightState {
  Vec3 direction{0, -1, 0};
  Color color = Color::White();  // filter colour; the emitted colour is color x black body(temperature)
  float intensity = 1;           // 1 = an ordinary lit room
  float temperature = 6500;      // kelvin
  Color EmittedColor() const;    // color x black body, alpha 1
};

// A key of a light's animation: each field present overrides the light's base value.
struct ArLightKey {
  float time = 0;  // seconds from the start of the animation
  std::optional<Vec3> direction;
  std::optional<Color> color;
  std::optional<float> intensity;
  std::optional<float> temperature;
};

struct ArRoomLight {
  std::string name;
  ArLightState base;
  // Keys in increasing time; between two keys each field is interpolated linearly
  // (direction by spherical interpolation). Before the first key and after the last, the
  // nearest key holds; with period > 0 the animation repeats every period seconds.
  std::vector<ArLightKey> keys;
  float period = 0;

  ArLightState Evaluate(double seconds) const;
};

struct ArSurfaceHit {
  int surface = -1;  // index into ArRoom::surfaces
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

// How the simulated camera films the room: sensor noise, darker corners and an exposure that
// follows the light of the view. An ideal camera (all off) unless the room file says otherwise.
struct ArCameraLook {
  float grain = 0;            // 0..1: the noise's strength (0.04 is a phone camera indoors)
  float vignette = 0;         // 0..1: how much darker the corners are than the centre
  bool autoExposure = false;  // the exposure follows the average brightness of the view
};

class ArRoom {
 public:
  std::string name = "empty";
  std::vector<ArSurface> surfaces;
  std::vector<ArRoomLight> lights;
  Color ambientColor{0.35f, 0.35f, 0.38f, 1};
  float ambientIntensity = 0.4f;
  // Where the device starts when a room is loaded (a person standing in the room).
  ArPose startPose{{0, 1.4f, -1.5f}, Quat::Euler(20, 0, 0)};
  ArCameraLook camera;

  // Computes each surface's normal, frame, outline, area and bounds; surfaces with fewer than
  // three vertices or a degenerate normal are dropped (their names are returned).
  std::vector<std::string> Finish();

  // Nearest surface hit by the ray within maxDistance. Only the front side of a surface
  // stops a ray (a box seen from inside its walls is see-through, as in a real room the
  // inside of a cupboard is never seen).
  std::optional<ArSurfaceHit> Raycast(const Ray& ray, float maxDistance) const;

  // Light states at a moment (one per light, in order).
  std::vector<ArLightState> LightsAt(double seconds) const;
  // Index of the strongest light at that moment, -1 without lights.
  int MainLightIndex(double seconds) const;

  int FindSurface(std::string_view surfaceName) const;
  Bounds GetBounds() const;

 private:
  // Runs of consecutive surfaces of one piece (a box, a table's top, one of its legs: their
  // names share the part before the last '/'), with the box around them: a ray that misses
  // the box skips all of them. Made by Finish(); a room whose surfaces changed since is cast
  // against surface by surface.
  struct Piece {
    Vec3 min, max;
    size_t first = 0, count = 0;
  };
  std::vector<Piece> pieces_;
  size_t piecesCover_ = 0;  // surfaces.size() when the pieces were made
  void HitsSurface(const Ray& ray, size_t index, float& bestDistance, std::optional<ArSurfaceHit>& best) const;
};

// Adds a rectangular box (furniture) standing on its bottom face: the top and the four sides,
// each named <name>/top, <name>/front (-Z), <name>/back (+Z), <name>/left (-X), <name>/right (+X),
// each casting shadows. Call ArRoom::Finish afterwards.
void AddBox(ArRoom& room, const std::string& name, Vec3 min, Vec3 max, Color color, float topFeatures,
            float sideFeatures, const std::string& texture = "");

// What makes a box a table: a top `top` metres thick, with an underside, on four square legs
// `size` metres across standing `inset` metres in from the top's edges. The legs take their own
// picture (wood grain runs up a leg, not across it) or the top's when `texture` is empty.
struct ArTableLegs {
  float size = 0.05f;
  float inset = 0.03f;
  float top = 0.04f;
  std::string texture;
  Vec2 textureSize{0.1f, 0.5f};
};

// Adds a table standing on the floor within min..max: the top as a box with an underside, named
// as AddBox names a box's faces plus <name>/bottom, and the four legs' sides, named
// <name>/leg-front-left/front and so on (front-left is the -X, -Z corner). Every face casts
// shadows; the legs' sides have sideFeatures. Call ArRoom::Finish afterwards.
void AddTable(ArRoom& room, const std::string& name, Vec3 min, Vec3 max, Color color, float topFeatures,
              float sideFeatures, const ArTableLegs& legs, const std::string& texture = "", Vec2 textureSize = {1, 1});

struct ArRoomResult {
  std::optional<ArRoom> room;
  std::string error;
  explicit operator bool() const { return room.has_value(); }
};

// Parses a room from JSON text (format: data/rooms/README.md). An unknown key, a wrong type or
// a surface that is not a flat polygon is an error that names the key.
ArRoomResult ParseRoom(std::string_view json);
// Reads <dataDir>/rooms/<name>.json; the name may hold only letters, digits, '-' and '_'.
// The surfaces' textures are read from the same folder; one that cannot be read logs a warning
// and leaves its surface in its colour.
ArRoomResult LoadRoom(std::string_view name, const std::string& dataDir);
// The room that ships with the program.
inline constexpr const char* kDefaultRoomName = "living-room";

}  // namespace eng
