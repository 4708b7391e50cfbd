/*
 * Converts device profiles between JSON text and DeviceProfile records. Parsing starts from a
 * default record, and ObjectReader overwrites the members whose keys are present. The readers of
 * the root and of the nested objects share one error string: once it is set, later reads do
 * nothing and the first message reaches the caller. Ranges are checked after all reads, and a
 * profile is returned only without an error. Loading from disk adds a check of the name and puts
 * the path before a parse error. A new member needs its key in the parser and in the writer.
 */
#include "platform/services/DeviceProfile.h"

#include <array>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Paths.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// One row of a table that pairs an enumerator with its spelling in the files. Reading and writing
// use the same tables, so a new enumerator needs just one row, and a larger array size, to work in
// both directions.
template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

constexpr std::array<EnumName<DeviceType>, 4> kDeviceTypes{{
    {DeviceType::Unknown, "unknown"},
    {DeviceType::Handheld, "handheld"},
    {DeviceType::Console, "console"},
    {DeviceType::Desktop, "desktop"},
}};
constexpr std::array<EnumName<UiModeType>, 8> kUiModes{{
    {UiModeType::Undefined, "undefined"},
    {UiModeType::Normal, "normal"},
    {UiModeType::Desk, "desk"},
    {UiModeType::Car, "car"},
    {UiModeType::Television, "television"},
    {UiModeType::Appliance, "appliance"},
    {UiModeType::Watch, "watch"},
    {UiModeType::VrHeadset, "vrHeadset"},
}};
constexpr std::array<EnumName<ArSupport>, 4> kArSupport{{
    {ArSupport::Supported, "supported"},
    {ArSupport::NeedsInstall, "needsInstall"},
    {ArSupport::NeedsInstallFails, "needsInstallFails"},
    {ArSupport::Unsupported, "unsupported"},
}};
constexpr std::array<EnumName<CapabilitySupport>, 3> kCapabilities{{
    {CapabilitySupport::Unsupported, "unsupported"},
    {CapabilitySupport::Supported, "supported"},
    {CapabilitySupport::Unknown, "unknown"},
}};
constexpr std::array<EnumName<AdvertOutcome>, 4> kOutcomes{{
    {AdvertOutcome::Completed, "completed"},
    {AdvertOutcome::Skipped, "skipped"},
    {AdvertOutcome::Unknown, "unknown"},
    {AdvertOutcome::Failed, "failed"},
}};

// A value without a row gives "?". No table holds that spelling, so a profile written with it
// would be refused when read back.
template <class E, size_t N>
std::string_view NameOf(const std::array<EnumName<E>, N>& table, E v) {
  for (const auto& e : table)
    if (e.value == v) return e.name;
  return "?";
}

// Reads one JSON object into a record. The first problem found is kept; later reads are
// skipped so the message names the first bad key.
class ObjectReader {
 public:
  // The object and the error string are held by reference and must outlive the reader. The path is
  // the prefix for messages and is empty for the root.
  ObjectReader(const Json& object, std::string path, std::string& error)
      : object_(object), path_(std::move(path)), error_(error) {
    // A value of the wrong kind is reported once, here; the calls that follow then return early.
    // An error found before this reader was made is kept.
    if (!object_.is_object() && error_.empty()) error_ = Where("") + " must be an object";
  }

  // Every key the object may hold; anything else is reported.
  void Allow(std::initializer_list<std::string_view> keys) {
    // Called before the reads, so a misspelt key is reported ahead of a wrong value elsewhere in
    // the same object. A key "fillrate" under "adverts" gives: unknown key "adverts.fillrate".
    if (!error_.empty() || !object_.is_object()) return;
    for (const auto& [key, value] : object_.items()) {
      bool known = false;
      for (std::string_view k : keys) known = known || k == key;
      if (!known) {
        error_ = "unknown key " + Where(key);
        return;
      }
    }
  }

  // As in the other overloads, the target changes only if the key is present with the right type,
  // so an absent key keeps the default. An explicit null counts as present and is an error.
  void Read(std::string_view key, std::string& out) {
    if (const Json* v = Find(key)) {
      if (v->is_string()) out = v->get<std::string>();
      else Fail(key, "a string");
    }
  }
  void Read(std::string_view key, bool& out) {
    if (const Json* v = Find(key)) {
      if (v->is_boolean()) out = v->get<bool>();
      else Fail(key, "true or false");
    }
  }
  // A number written with a fraction is refused even if it is whole: 8 is accepted, 8.0 is not.
  void Read(std::string_view key, int& out) {
    if (const Json* v = Find(key)) {
      if (v->is_number_integer()) out = v->get<int>();
      else Fail(key, "an integer");
    }
  }
  // Integers are accepted too, so a dpi of 420 needs no decimal point.
  void Read(std::string_view key, float& out) {
    if (const Json* v = Find(key)) {
      if (v->is_number()) out = v->get<float>();
      else Fail(key, "a number");
    }
  }
  void Read(std::string_view key, std::vector<std::string>& out) {
    if (const Json* v = Find(key)) {
      if (!v->is_array()) return Fail(key, "an array of strings");
      // Entries are gathered aside and moved over only when all are strings. The list in the file
      // replaces the old one and is not added to it.
      std::vector<std::string> items;
      for (const Json& item : *v) {
        if (!item.is_string()) return Fail(key, "an array of strings");
        items.push_back(item.get<std::string>());
      }
      out = std::move(items);
    }
  }
  template <class E, size_t N>
  void Read(std::string_view key, E& out, const std::array<EnumName<E>, N>& table) {
    const Json* v = Find(key);
    if (v == nullptr) return;
    // The match is exact, including case. A value that is not a string falls through to the same
    // message as an unknown name, for example: "type" must be one of: unknown, handheld, console,
    // desktop.
    if (v->is_string()) {
      const std::string text = v->get<std::string>();
      for (const auto& e : table) {
        if (e.name == text) {
          out = e.value;
          return;
        }
      }
    }
    std::string names;
    for (const auto& e : table) names += (names.empty() ? "" : ", ") + std::string(e.name);
    Fail(key, "one of: " + names);
  }

  // A nested object, or nullptr when absent (an error is recorded when it is not an object).
  const Json* Child(std::string_view key) { return Find(key); }

 private:
  // All reads pass through here. After the first error it returns nullptr, which callers treat
  // like an absent key; that is how one failure silences the rest. The pointer refers into the
  // parsed document and is valid only as long as that is.
  const Json* Find(std::string_view key) {
    if (!error_.empty() || !object_.is_object()) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }
  void Fail(std::string_view key, const std::string& expected) {
    if (error_.empty()) error_ = Where(key) + " must be " + expected;
  }
  // Quotes the full name of a key: "dpi" under the path "screen" gives "screen.dpi", and at the
  // root just "dpi". An empty key stands for the object itself.
  std::string Where(std::string_view key) const {
    if (key.empty()) return path_.empty() ? "the profile" : "\"" + path_ + "\"";
    return "\"" + (path_.empty() ? std::string(key) : path_ + "." + std::string(key)) + "\"";
  }

  const Json& object_;
  std::string path_;
  // Shared by all readers of one document, so an error in a nested object also stops the reader of
  // the root.
  std::string& error_;
};

// Only ASCII letters, digits, '-' and '_' pass, whatever the locale. Without '/' and '.', a name
// cannot lead out of the profiles folder.
bool ValidProfileName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Returns the first violation found, or an empty string if there is none. It sees the finished
// record, so defaults are checked along with values from the file.
std::string CheckRanges(const DeviceProfile& p) {
  if (p.processorFrequencyMHz < 0) return "\"processorFrequencyMHz\" must not be negative";
  if (p.processorCount < 0) return "\"processorCount\" must not be negative";
  if (p.systemMemoryMB < 0) return "\"systemMemoryMB\" must not be negative";
  // The negated form also refuses NaN, which would slip through a test for below 0 or above 1.
  if (!(p.adverts.fillRate >= 0.0f && p.adverts.fillRate <= 1.0f)) return "\"adverts.fillRate\" must lie in [0, 1]";
  if (p.adverts.initialiseDelaySeconds < 0 || p.adverts.loadDelaySeconds < 0 || p.adverts.showSeconds < 0)
    return "advert delays must not be negative";
  if (p.screen.widthPx <= 0 || p.screen.heightPx <= 0 || !(p.screen.dpi > 0))
    return "the screen size and dpi must be positive";
  const FrameCostModel& f = p.frameCost;
  // NaN fails the first comparison and infinity the second. One message serves all these figures,
  // so it does not say which one was wrong.
  for (float v : {f.baseMs, f.perMegapixelMs, f.msaaSampleShare, f.perShadowMs, f.perLightMs, f.per100ParticlesMs,
                  f.postEffectMs}) {
    if (!(v >= 0 && v < 1e6f)) return "\"frameCost\" figures must be finite and not negative";
  }
  return {};
}

}  // namespace

// The returned views point at string literals in the tables and stay valid for the whole run.
std::string_view ToString(DeviceType v) { return NameOf(kDeviceTypes, v); }
std::string_view ToString(UiModeType v) { return NameOf(kUiModes, v); }
std::string_view ToString(ArSupport v) { return NameOf(kArSupport, v); }
std::string_view ToString(CapabilitySupport v) { return NameOf(kCapabilities, v); }
std::string_view ToString(AdvertOutcome v) { return NameOf(kOutcomes, v); }

// These capitalised names differ from the lower-case ones in the files, so they cannot be used as
// "type" in a profile. With no default label, compilers can warn when a new enumerator is not
// handled.
std::string DeviceProfile::DeviceTypeName() const {
  switch (type) {
    case DeviceType::Handheld: return "Handheld";
    case DeviceType::Console: return "Console";
    case DeviceType::Desktop: return "Desktop";
    case DeviceType::Unknown: break;
  }
  return "Unknown";
}

DeviceProfileResult ParseDeviceProfile(std::string_view text) {
  DeviceProfileResult result;
  // With exceptions off, a syntax error yields a discarded value, which is tested next. Comments
  // in the text are skipped.
  Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false,
                          /*ignore_comments=*/true);
  if (root.is_discarded()) {
    result.error = "not valid JSON";
    return result;
  }

  DeviceProfile p;
  // An alias: whatever a reader records is already in the result that is returned.
  std::string& err = result.error;
  ObjectReader r(root, "", err);
  // This list must match the reads below, nested objects included. A key read but not listed is
  // refused as unknown; one listed but not read would be ignored silently.
  r.Allow({"profileName",    "model",          "name",
           "type",           "platform",       "processorFrequencyMHz",
           "processorCount", "systemMemoryMB", "graphicsDeviceVersion",
           "gyroscope",      "attitudeSensor", "uiModeType",
           "arSupport",      "occlusion",      "lightEstimation",
           "adverts",        "systemLanguage", "xrSupportedDevices",
           "screen",         "frameCost",      "networkReachable"});
  r.Read("profileName", p.profileName);
  r.Read("model", p.model);
  r.Read("name", p.name);
  r.Read("type", p.type, kDeviceTypes);
  r.Read("platform", p.platform);
  r.Read("processorFrequencyMHz", p.processorFrequencyMHz);
  r.Read("processorCount", p.processorCount);
  r.Read("systemMemoryMB", p.systemMemoryMB);
  r.Read("graphicsDeviceVersion", p.graphicsDeviceVersion);
  r.Read("gyroscope", p.gyroscope);
  r.Read("attitudeSensor", p.attitudeSensor);
  r.Read("uiModeType", p.uiModeType, kUiModes);
  r.Read("arSupport", p.arSupport, kArSupport);
  r.Read("systemLanguage", p.systemLanguage);
  r.Read("xrSupportedDevices", p.xrSupportedDevices);
  r.Read("networkReachable", p.networkReachable);

  if (const Json* o = r.Child("occlusion")) {
    // If "occlusion" holds something other than an object, this constructor records the error and
    // the calls below do nothing. The other nested objects work the same way.
    ObjectReader c(*o, "occlusion", err);
    c.Allow({"humanStencil", "humanDepth", "environmentDepth"});
    c.Read("humanStencil", p.occlusion.humanStencil, kCapabilities);
    c.Read("humanDepth", p.occlusion.humanDepth, kCapabilities);
    c.Read("environmentDepth", p.occlusion.environmentDepth, kCapabilities);
  }
  if (const Json* o = r.Child("lightEstimation")) {
    ObjectReader c(*o, "lightEstimation", err);
    LightEstimationFields& f = p.lightEstimation;
    c.Allow({"averageBrightness", "averageColorTemperature", "colorCorrection", "mainLightDirection", "mainLightColor",
             "mainLightIntensityLumens", "averageMainLightBrightness", "ambientSphericalHarmonics"});
    c.Read("averageBrightness", f.averageBrightness);
    c.Read("averageColorTemperature", f.averageColorTemperature);
    c.Read("colorCorrection", f.colorCorrection);
    c.Read("mainLightDirection", f.mainLightDirection);
    c.Read("mainLightColor", f.mainLightColor);
    c.Read("mainLightIntensityLumens", f.mainLightIntensityLumens);
    c.Read("averageMainLightBrightness", f.averageMainLightBrightness);
    c.Read("ambientSphericalHarmonics", f.ambientSphericalHarmonics);
  }
  // A nested object may be partial. With {"adverts": {"fillRate": 0}} no load gets an advert,
  // while the load delay stays at 1 second and the show length at 5.
  if (const Json* o = r.Child("adverts")) {
    ObjectReader c(*o, "adverts", err);
    AdvertNetworkProfile& a = p.adverts;
    c.Allow({"initialiseSucceeds", "initialiseDelaySeconds", "fillRate", "loadDelaySeconds", "showSeconds", "outcome"});
    c.Read("initialiseSucceeds", a.initialiseSucceeds);
    c.Read("initialiseDelaySeconds", a.initialiseDelaySeconds);
    c.Read("fillRate", a.fillRate);
    c.Read("loadDelaySeconds", a.loadDelaySeconds);
    c.Read("showSeconds", a.showSeconds);
    c.Read("outcome", a.outcome, kOutcomes);
  }
  if (const Json* o = r.Child("screen")) {
    ObjectReader c(*o, "screen", err);
    c.Allow({"widthPx", "heightPx", "dpi"});
    c.Read("widthPx", p.screen.widthPx);
    c.Read("heightPx", p.screen.heightPx);
    c.Read("dpi", p.screen.dpi);
  }

  if (const Json* o = r.Child("frameCost")) {
    ObjectReader c(*o, "frameCost", err);
    FrameCostModel& f = p.frameCost;
    c.Allow({"baseMs", "perMegapixelMs", "msaaSampleShare", "perShadowMs", "perLightMs", "per100ParticlesMs",
             "postEffectMs"});
    c.Read("baseMs", f.baseMs);
    c.Read("perMegapixelMs", f.perMegapixelMs);
    c.Read("msaaSampleShare", f.msaaSampleShare);
    c.Read("perShadowMs", f.perShadowMs);
    c.Read("perLightMs", f.perLightMs);
    c.Read("per100ParticlesMs", f.per100ParticlesMs);
    c.Read("postEffectMs", f.postEffectMs);
  }

  // Skipped after a failed read, so that a range message cannot replace the earlier one.
  if (err.empty()) err = CheckRanges(p);
  // The profile is set only here, so a result holds either a profile or an error, not both.
  if (err.empty()) result.profile = std::move(p);
  return result;
}

DeviceProfileResult LoadDeviceProfile(std::string_view name, const std::string& dataDir) {
  DeviceProfileResult result;
  // Tested before the name becomes part of a path.
  if (!ValidProfileName(name)) {
    result.error = "invalid profile name \"" + std::string(name) + "\"";
    return result;
  }
  const std::string path = dataDir + "/profiles/" + std::string(name) + ".json";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = "cannot read " + path;
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  result = ParseDeviceProfile(text.str());
  if (!result) {
    // The path goes in front: with the data directory "data" and the name "tv", broken text gives
    // "data/profiles/tv.json: not valid JSON".
    result.error = path + ": " + result.error;
    return result;
  }
  // A file that names no profile is known by its file name.
  Json root = Json::parse(text.str(), nullptr, false, true);
  // The text is parsed a second time because the record cannot tell an absent key from one that
  // spells out the default "phone". The first parse succeeded, so the root is known to be an
  // object.
  if (!root.contains("profileName")) result.profile->profileName = std::string(name);
  return result;
}

DeviceProfileResult LoadDeviceProfile(std::string_view name) { return LoadDeviceProfile(name, ShippedDataDir()); }

// Each enumeration goes through its table, giving the spelling the parser expects. The library
// sorts the keys of an object, so the order of these assignments does not show in the output.
std::string DeviceProfileToJson(const DeviceProfile& p) {
  Json j;
  j["profileName"] = p.profileName;
  j["model"] = p.model;
  j["name"] = p.name;
  j["type"] = std::string(ToString(p.type));
  j["platform"] = p.platform;
  j["processorFrequencyMHz"] = p.processorFrequencyMHz;
  j["processorCount"] = p.processorCount;
  j["systemMemoryMB"] = p.systemMemoryMB;
  j["graphicsDeviceVersion"] = p.graphicsDeviceVersion;
  j["gyroscope"] = p.gyroscope;
  j["attitudeSensor"] = p.attitudeSensor;
  j["uiModeType"] = std::string(ToString(p.uiModeType));
  j["arSupport"] = std::string(ToString(p.arSupport));
  // A braced list whose elements are all pairs starting with a string becomes a JSON object, not
  // an array.
  j["occlusion"] = {{"humanStencil", std::string(ToString(p.occlusion.humanStencil))},
                    {"humanDepth", std::string(ToString(p.occlusion.humanDepth))},
                    {"environmentDepth", std::string(ToString(p.occlusion.environmentDepth))}};
  const LightEstimationFields& f = p.lightEstimation;
  j["lightEstimation"] = {{"averageBrightness", f.averageBrightness},
                          {"averageColorTemperature", f.averageColorTemperature},
                          {"colorCorrection", f.colorCorrection},
                          {"mainLightDirection", f.mainLightDirection},
                          {"mainLightColor", f.mainLightColor},
                          {"mainLightIntensityLumens", f.mainLightIntensityLumens},
                          {"averageMainLightBrightness", f.averageMainLightBrightness},
                          {"ambientSphericalHarmonics", f.ambientSphericalHarmonics}};
  const AdvertNetworkProfile& a = p.adverts;
  j["adverts"] = {{"initialiseSucceeds", a.initialiseSucceeds},
                  {"initialiseDelaySeconds", a.initialiseDelaySeconds},
                  {"fillRate", a.fillRate},
                  {"loadDelaySeconds", a.loadDelaySeconds},
                  {"showSeconds", a.showSeconds},
                  {"outcome", std::string(ToString(a.outcome))}};
  j["systemLanguage"] = p.systemLanguage;
  // An empty list is written as [], which the parser accepts.
  j["xrSupportedDevices"] = p.xrSupportedDevices;
  j["networkReachable"] = p.networkReachable;
  j["screen"] = {{"widthPx", p.screen.widthPx}, {"heightPx", p.screen.heightPx}, {"dpi", p.screen.dpi}};
  const FrameCostModel& cost = p.frameCost;
  // Floats are widened to double, so 0.1f appears as 0.10000000149011612; reading that back gives
  // the same float.
  j["frameCost"] = {{"baseMs", cost.baseMs},
                    {"perMegapixelMs", cost.perMegapixelMs},
                    {"msaaSampleShare", cost.msaaSampleShare},
                    {"perShadowMs", cost.perShadowMs},
                    {"perLightMs", cost.perLightMs},
                    {"per100ParticlesMs", cost.per100ParticlesMs},
                    {"postEffectMs", cost.postEffectMs}};
  return j.dump(2) + "\n";
}

}  // namespace eng
