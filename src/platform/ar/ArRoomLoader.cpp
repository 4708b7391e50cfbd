// Reading rooms from JSON. The format is documented in data/rooms/README.md.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/ar/ArRoom.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// Reads values out of one JSON object. The first problem is kept in error and every later read
// is skipped, so the message names the first bad key.
class Reader {
 public:
  // Holds references to the JSON object and the error text, so both must outlive the reader; only
  // the path is its own copy. Readers for nested objects are given the same error string, so a
  // failure in a child also stops its parent and every reader made later.
  Reader(const Json& object, std::string path, std::string& error) : o_(object), path_(std::move(path)), error_(error) {
    if (!o_.is_object()) Fail("", "must be an object");
  }

  bool Ok() const { return error_.empty(); }
  // Joins path and key with a dot: path "boxes[2]" and key "max" give "boxes[2].max: ...". At the
  // top level the path is empty, so the key stands alone, and with neither the message starts with
  // "room".
  void Fail(std::string_view key, std::string_view what) {
    if (!error_.empty()) return;
    std::string where = path_;
    if (!key.empty()) where += where.empty() ? std::string(key) : "." + std::string(key);
    error_ = (where.empty() ? std::string("room") : where) + ": " + std::string(what);
  }

  // Refuses keys outside the list, so a misspelt optional key is an error instead of a silently
  // kept default. The early return also keeps items() away from a value that is not an object,
  // which the constructor has already failed.
  void Allow(std::initializer_list<std::string_view> keys) {
    if (!Ok()) return;
    for (const auto& [key, value] : o_.items()) {
      bool known = false;
      for (std::string_view k : keys) known = known || k == key;
      if (!known) {
        Fail(key, "unknown key");
        return;
      }
    }
  }

  // A null result means that the key is absent or that an error is already recorded; callers that
  // treat null as "missing" have to look at Ok() too. A JSON null counts as present and then fails
  // the type checks. The pointer leads into the parsed document and is valid only as long as that
  // is.
  const Json* Get(std::string_view key) const {
    if (!error_.empty() || !o_.is_object()) return nullptr;
    auto it = o_.find(std::string(key));
    return it == o_.end() ? nullptr : &*it;
  }

  void Read(std::string_view key, std::string& out) {
    if (const Json* v = Get(key)) {
      if (v->is_string()) out = v->get<std::string>();
      else Fail(key, "must be a string");
    }
  }
  void Read(std::string_view key, float& out, float min = -INFINITY, float max = INFINITY) {
    if (const Json* v = Get(key)) {
      if (!v->is_number()) return Fail(key, "must be a number");
      float f = v->get<float>();
      // Both limits are inclusive, and the negated form also refuses NaN, for which every
      // comparison is false. On failure out keeps the value it had.
      if (!(f >= min && f <= max)) return Fail(key, "is out of range");
      out = f;
    }
  }
  // An absent key leaves the optional as it was, so callers can tell "not given" from a number.
  // After a failed read it holds 0, which does no harm because the recorded error makes ParseRoom
  // discard the room.
  void Read(std::string_view key, std::optional<float>& out, float min = -INFINITY, float max = INFINITY) {
    if (Get(key)) {
      float f = 0;
      Read(key, f, min, max);
      out = f;
    }
  }
  void Read(std::string_view key, bool& out) {
    if (const Json* v = Get(key)) {
      if (v->is_boolean()) out = v->get<bool>();
      else Fail(key, "must be true or false");
    }
  }
  // Two positive numbers (a size).
  void ReadSize(std::string_view key, Vec2& out) {
    if (const Json* v = Get(key)) {
      if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
        return Fail(key, "must be an array of two numbers");
      Vec2 size((*v)[0].get<float>(), (*v)[1].get<float>());
      // Both ends are exclusive: 0 and 1000 are refused. NaN fails as well, because the condition
      // is negated.
      if (!(size.x > 0 && size.y > 0 && size.x < 1000 && size.y < 1000)) return Fail(key, "is out of range");
      out = size;
    }
  }
  // A picture's file name in the room's folder: letters, digits, '-', '_' and '.', ending in
  // .png or .jpg, so that a room file can never reach outside its folder.
  void ReadPictureName(std::string_view key, std::string& out) {
    std::string name;
    Read(key, name);
    // An absent key leaves out untouched, while an explicit empty string goes on to the checks
    // below and is refused.
    if (!Ok() || !Get(key)) return;
    // The leading dot is refused here and a slash by the character test below, so neither ".." nor
    // a path with folders gets through.
    bool valid = !name.empty() && name.front() != '.' && name.size() <= 64;
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (char c : name)
      valid = valid && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.');
    // The name must be longer than the suffix, and the comparison is case-sensitive: "wood.png"
    // passes, "wood.PNG" does not.
    auto endsWith = [&](std::string_view e) {
      return name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    valid = valid && (endsWith(".png") || endsWith(".jpg"));
    if (!valid) return Fail(key, "must be a .png or .jpg file name of letters, digits, '-', '_' and '.'");
    out = name;
  }
  void Read(std::string_view key, Vec3& out) {
    if (const Json* v = Get(key)) {
      if (auto p = ToVec3(*v)) out = *p;
      else Fail(key, "must be an array of three numbers");
    }
  }
  void Read(std::string_view key, std::optional<Vec3>& out) {
    if (Get(key)) {
      Vec3 p;
      Read(key, p);
      out = p;
    }
  }
  void Read(std::string_view key, Color& out) {
    if (const Json* v = Get(key)) {
      if (auto c = ToColor(*v)) out = *c;
      else Fail(key, "must be a colour: \"#RRGGBB\", a colour name or [r, g, b(, a)] in 0..1");
    }
  }
  void Read(std::string_view key, std::optional<Color>& out) {
    if (Get(key)) {
      Color c;
      Read(key, c);
      out = c;
    }
  }

  // The prefix for a nested reader: "boxes[0]" and "legs" give "boxes[0].legs", so messages from
  // inside the legs name the whole way down.
  std::string Path(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }

  // Returns nullopt instead of recording an error, so each caller can report it under its own key,
  // such as "vertices[3]".
  static std::optional<Vec3> ToVec3(const Json& v) {
    if (!v.is_array() || v.size() != 3) return std::nullopt;
    for (const Json& e : v)
      if (!e.is_number()) return std::nullopt;
    return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  }
  static std::optional<Color> ToColor(const Json& v) {
    if (v.is_string()) return Color::Parse(v.get<std::string>());
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return std::nullopt;
    // Alpha starts at 1, so a colour of three numbers is opaque. Components outside 0..1 are
    // refused, not clamped.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return std::nullopt;
      c[i] = v[i].get<float>();
      if (c[i] < 0 || c[i] > 1) return std::nullopt;
    }
    return Color(c[0], c[1], c[2], c[3]);
  }

 private:
  const Json& o_;
  std::string path_;
  std::string& error_;
};

// Fills a local surface and appends it only after every check has passed, so a bad surface never
// enters the room.
void ReadSurface(const Json& j, const std::string& path, ArRoom& room, std::string& error) {
  Reader r(j, path, error);
  r.Allow({"name", "vertices", "color", "texture", "textureSize", "emission", "features"});
  ArSurface s;
  r.Read("name", s.name);
  r.Read("color", s.color);
  r.ReadPictureName("texture", s.texture);
  r.ReadSize("textureSize", s.textureSize);
  r.Read("emission", s.emission, 0, 100);
  r.Read("features", s.features, 0, 1);
  const Json* v = r.Get("vertices");
  if (r.Ok() && (v == nullptr || !v->is_array() || v->size() < 3))
    return r.Fail("vertices", "must be an array of at least three points");
  // After an earlier error v is null, so this return has to come before the loop that dereferences
  // it. Past this point v is an array of at least three entries.
  if (!r.Ok()) return;
  for (size_t i = 0; i < v->size(); ++i) {
    auto p = Reader::ToVec3((*v)[i]);
    if (!p) return r.Fail("vertices[" + std::to_string(i) + "]", "must be an array of three numbers");
    s.vertices.push_back(*p);
  }
  // The zero test must come before the flatness test: with a zero normal every dot product below
  // would be 0 and any outline would count as flat.
  Vec3 n = argeom::PolygonNormal(s.vertices);
  if (n == Vec3::Zero()) return r.Fail("vertices", "do not span a plane");
  // Every vertex within 1 cm of the plane through the first one.
  for (Vec3 p : s.vertices)
    if (std::fabs(Vec3::Dot(p - s.vertices[0], n)) > 0.01f) return r.Fail("vertices", "are not flat (within 1 cm)");
  // Numbered by the surfaces already in the room: with two read before it, an unnamed one becomes
  // "surface2".
  if (s.name.empty()) s.name = "surface" + std::to_string(room.surfaces.size());
  room.surfaces.push_back(std::move(s));
}

// Reads one box and appends its surfaces to the room: as a table through AddTable when "legs" is
// given, otherwise as a plain box through AddBox. Nothing is added before all values have been
// checked.
void ReadBox(const Json& j, const std::string& path, ArRoom& room, std::string& error) {
  Reader r(j, path, error);
  r.Allow({"name", "min", "max", "color", "texture", "textureSize", "topFeatures", "sideFeatures", "legs"});
  // The number counts surfaces, not boxes: the first unnamed box after six listed surfaces is
  // "box6".
  std::string name = "box" + std::to_string(room.surfaces.size());
  Vec3 mn, mx;
  Color color = Color::Gray();
  std::string texture;
  Vec2 textureSize{1, 1};
  float top = 0.8f, side = 0.5f;
  r.Read("name", name);
  // Neither corner has a usable default. The empty key makes the message name the box itself, as
  // in "boxes[0]: needs min and max".
  if (r.Ok() && (!r.Get("min") || !r.Get("max"))) return r.Fail("", "needs min and max");
  r.Read("min", mn);
  r.Read("max", mx);
  r.Read("color", color);
  r.ReadPictureName("texture", texture);
  r.ReadSize("textureSize", textureSize);
  r.Read("topFeatures", top, 0, 1);
  r.Read("sideFeatures", side, 0, 1);
  // Strict on each axis, so a box without thickness is refused, as are swapped corners.
  if (r.Ok() && !(mx.x > mn.x && mx.y > mn.y && mx.z > mn.z)) return r.Fail("max", "must be above min on every axis");
  if (const Json* l = r.Get("legs")) {
    // Shares the error string with r, so lr.Ok() is also false when one of the box's own values
    // was bad.
    Reader lr(*l, r.Path("legs"), error);
    lr.Allow({"size", "inset", "top", "texture", "textureSize"});
    ArTableLegs legs;
    lr.Read("size", legs.size, 0.005f, 10);
    lr.Read("inset", legs.inset, 0, 10);
    lr.Read("top", legs.top, 0.005f, 10);
    lr.ReadPictureName("texture", legs.texture);
    lr.ReadSize("textureSize", legs.textureSize);
    // The table top must leave some height for the legs: with min.y 0 and max.y 1, a top of 1 is
    // refused.
    if (lr.Ok() && !(legs.top < mx.y - mn.y)) return lr.Fail("top", "must be thinner than the table is high");
    // Two legs and their insets side by side must fit, with a gap between the legs.
    if (lr.Ok() && !(2 * (legs.inset + legs.size) < std::min(mx.x - mn.x, mx.z - mn.z)))
      return lr.Fail("size", "leaves no room between the legs");
    if (!lr.Ok()) return;
    AddTable(room, name, mn, mx, color, top, side, legs, texture, textureSize);
    return;
  }
  if (!r.Ok()) return;
  // AddBox is given no texture size, so the surfaces it appends are found by their index, from the
  // old end of the list to the new one, and get the size afterwards.
  size_t first = room.surfaces.size();
  AddBox(room, name, mn, mx, color, top, side, texture);
  for (size_t i = first; i < room.surfaces.size(); ++i) room.surfaces[i].textureSize = textureSize;
}

// Reads a light's base values, then its optional keys over time. The light is appended only when
// the base and all the keys were valid.
void ReadLight(const Json& j, const std::string& path, ArRoom& room, std::string& error) {
  Reader r(j, path, error);
  r.Allow({"name", "direction", "color", "intensity", "temperature", "period", "keys"});
  ArRoomLight l;
  l.name = "light" + std::to_string(room.lights.size());
  r.Read("name", l.name);
  r.Read("direction", l.base.direction);
  r.Read("color", l.base.color);
  r.Read("intensity", l.base.intensity, 0);
  r.Read("temperature", l.base.temperature, 1000, 40000);
  r.Read("period", l.period, 0);
  // Checked before normalising, because a vector of almost no length has no direction to keep.
  if (r.Ok() && l.base.direction.Magnitude() < 1e-5f) return r.Fail("direction", "must not be zero");
  l.base.direction = l.base.direction.Normalized();
  if (const Json* keys = r.Get("keys")) {
    if (!keys->is_array()) return r.Fail("keys", "must be an array");
    for (size_t i = 0; i < keys->size() && r.Ok(); ++i) {
      Reader k((*keys)[i], r.Path("keys[" + std::to_string(i) + "]"), error);
      k.Allow({"time", "direction", "color", "intensity", "temperature"});
      ArLightKey key;
      // Time has no default, since the keys are ordered by it; the other values may be left out.
      if (k.Ok() && !k.Get("time")) return k.Fail("time", "is required");
      k.Read("time", key.time, 0);
      k.Read("direction", key.direction);
      k.Read("color", key.color);
      k.Read("intensity", key.intensity, 0);
      k.Read("temperature", key.temperature, 1000, 40000);
      // Leaves before the checks below, so they see only values that were read without error.
      if (!k.Ok()) return;
      // The direction stays unset when the key does not give one, so only a given direction is
      // tested and normalised.
      if (key.direction) {
        if (key.direction->Magnitude() < 1e-5f) return k.Fail("direction", "must not be zero");
        key.direction = key.direction->Normalized();
      }
      // Keeps the times strictly increasing: of 0, 5, 5 the third is refused. The first key may
      // have any time from 0 up.
      if (!l.keys.empty() && key.time <= l.keys.back().time) return k.Fail("time", "must increase from key to key");
      l.keys.push_back(key);
    }
  }
  if (r.Ok()) room.lights.push_back(std::move(l));
}

// Rooms' pictures are small tiles; anything larger is refused from its header.
constexpr int kMaxPictureSide = 2048;

// Averages red, green and blue over four-byte pixels and returns an opaque colour; the picture's
// own alpha is ignored.
Color AverageColour(const Texture& t) {
  double sum[3] = {0, 0, 0};
  const std::vector<uint8_t>& px = t.Pixels();
  for (size_t i = 0; i + 3 < px.size(); i += 4)
    for (int c = 0; c < 3; ++c) sum[c] += px[i + static_cast<size_t>(c)];
  // Dividing by 255 as well brings the result to 0..1: two pixels with red 255 and 0 sum to 255,
  // and 255 / (2 * 255) is 0.5. The minimum of 1 avoids dividing by zero for an empty picture,
  // which comes out black.
  double n = std::max<double>(1, static_cast<double>(px.size() / 4)) * 255.0;
  return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n), 1};
}

// Calls each with every element and its path, such as "lights[1]". An absent key counts as an
// empty list. The callbacks record failures in the error string that r also uses, so the loop
// stops after the first bad element.
template <class F>
void ReadArray(Reader& r, std::string_view key, F each) {
  const Json* a = r.Get(key);
  if (a == nullptr) return;
  if (!a->is_array()) return r.Fail(key, "must be an array");
  for (size_t i = 0; i < a->size() && r.Ok(); ++i)
    each((*a)[i], r.Path(std::string(key) + "[" + std::to_string(i) + "]"));
}

// Reads each texture the surfaces name once; a surface whose texture cannot be read keeps its
// colour alone (and the log says which file and why).
void LoadPictures(ArRoom& room, const std::string& folder) {
  // Keyed by file name. A failed file is stored too, with a null picture and a white average, so
  // it is tried and logged once however many surfaces name it.
  std::map<std::string, std::pair<std::shared_ptr<Texture>, Color>> loaded;
  for (ArSurface& s : room.surfaces) {
    if (s.texture.empty()) continue;
    auto it = loaded.find(s.texture);
    if (it == loaded.end()) {
      std::shared_ptr<Texture> picture;
      Color average = Color::White();
      // A file that cannot be opened yields no bytes, and decoding is then skipped.
      std::ifstream in(folder + s.texture, std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      ImageDecodeResult decoded;
      if (!bytes.empty()) decoded = DecodeImage(bytes.data(), bytes.size(), kMaxPictureSide, s.texture);
      if (decoded) {
        picture = decoded.texture;
        average = AverageColour(*decoded.texture);
      } else {
        Log::Warning("Room " + room.name + ": cannot read the texture " + folder + s.texture +
                     (decoded.error.empty() ? std::string() : " (" + decoded.error + ")") +
                     "; its surfaces show their colour");
      }
      it = loaded.emplace(s.texture, std::make_pair(picture, average)).first;
    }
    // Surfaces that name the same file share one Texture object.
    s.picture = it->second.first;
    s.pictureAverage = it->second.second;
  }
}

}  // namespace

// Turns JSON text into a finished room or an error, never a partly read room. It reads no files:
// the pictures are loaded by LoadRoom, so a room parsed directly has only their names.
ArRoomResult ParseRoom(std::string_view text) {
  ArRoomResult result;
  // The last two arguments turn exceptions off, so bad text gives a discarded value that is tested
  // next, and allow comments in the JSON.
  Json doc = Json::parse(text.begin(), text.end(), nullptr, false, true);
  if (doc.is_discarded()) {
    result.error = "room: not valid JSON";
    return result;
  }
  std::string error;
  ArRoom room;
  Reader r(doc, "", error);
  r.Allow({"name", "ambient", "start", "camera", "surfaces", "boxes", "lights"});
  r.Read("name", room.name);
  if (const Json* a = r.Get("ambient")) {
    Reader ar(*a, "ambient", error);
    ar.Allow({"color", "intensity"});
    ar.Read("color", room.ambientColor);
    ar.Read("intensity", room.ambientIntensity, 0);
  }
  if (const Json* s = r.Get("start")) {
    Reader sr(*s, "start", error);
    sr.Allow({"position", "rotation"});
    // The file gives the rotation as Euler angles. Starting from the default pose's angles keeps
    // that rotation when the key is absent.
    Vec3 euler = room.startPose.rotation.EulerAngles();
    sr.Read("position", room.startPose.position);
    sr.Read("rotation", euler);
    room.startPose.rotation = Quat::Euler(euler);
  }
  if (const Json* c = r.Get("camera")) {
    Reader cr(*c, "camera", error);
    cr.Allow({"grain", "vignette", "autoExposure"});
    cr.Read("grain", room.camera.grain, 0, 1);
    cr.Read("vignette", room.camera.vignette, 0, 1);
    cr.Read("autoExposure", room.camera.autoExposure);
  }
  // Surfaces come before boxes whatever their order in the file, and this fixes the surface
  // indices and the default names made from them.
  ReadArray(r, "surfaces", [&](const Json& j, const std::string& path) { ReadSurface(j, path, room, error); });
  ReadArray(r, "boxes", [&](const Json& j, const std::string& path) { ReadBox(j, path, room, error); });
  ReadArray(r, "lights", [&](const Json& j, const std::string& path) { ReadLight(j, path, room, error); });
  if (!error.empty()) {
    result.error = error;
    return result;
  }
  // Runs once all surfaces are in place. If it drops even one, the whole room is refused and the
  // message names the first.
  std::vector<std::string> dropped = room.Finish();
  if (!dropped.empty()) {
    result.error = "surface " + dropped.front() + ": not a flat polygon";
    return result;
  }
  result.room = std::move(room);
  return result;
}

// Checks the name, reads and parses the file, then loads the pictures. Only the first two can fail
// the room; an unreadable picture is just logged.
ArRoomResult LoadRoom(std::string_view name, const std::string& dataDir) {
  ArRoomResult result;
  bool valid = !name.empty();
  // Without dots or slashes the name stays a single file name inside the rooms folder: "../x" is
  // refused.
  for (char c : name) valid = valid && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
  if (!valid) {
    result.error = "room name \"" + std::string(name) + "\" may hold only letters, digits, '-' and '_'";
    return result;
  }
  std::string path = dataDir + "/rooms/" + std::string(name) + ".json";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = "cannot read " + path;
    return result;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  result = ParseRoom(buffer.str());
  if (!result) {
    // Puts the file before the parser's message, which knows only the place inside the JSON.
    result.error = path + ": " + result.error;
    return result;
  }
  LoadPictures(*result.room, dataDir + "/rooms/");
  return result;
}

}  // namespace eng
