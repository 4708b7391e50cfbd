/*
 * Checks that named profiles load from disk and that profile JSON parses strictly, with a
 * default-constructed DeviceProfile as the reference for whatever a file leaves out. Loading and
 * parsing both give a DeviceProfileResult, which tests as true when a profile is there and
 * otherwise explains itself in error. Tests that dereference profile assert the result first.
 * Whole profiles are compared through DeviceProfileToJson, so those comparisons see exactly what
 * the serialiser writes.
 */
#include "platform/services/DeviceProfile.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(DeviceProfile, ShippedProfilesLoadAndDifferWhereTheyShould) {
  struct Case {
    const char* name;
    bool tv;
    bool shield;
    ArSupport ar;
    bool gyro;
    DeviceType type;
  };
  // The androidtv and shield rows differ in the shield flag alone, which keeps "is a television"
  // and "is a Shield" apart as separate questions.
  const Case cases[] = {
      {"phone", false, false, ArSupport::Supported, true, DeviceType::Handheld},
      {"tablet", false, false, ArSupport::Supported, true, DeviceType::Handheld},
      {"androidtv", true, false, ArSupport::Unsupported, false, DeviceType::Console},
      {"shield", true, true, ArSupport::Unsupported, false, DeviceType::Console},
      {"phone-noar", false, false, ArSupport::Unsupported, true, DeviceType::Handheld},
      {"phone-arinstall", false, false, ArSupport::NeedsInstall, true, DeviceType::Handheld},
      {"phone-arinstall-fails", false, false, ArSupport::NeedsInstallFails, true, DeviceType::Handheld},
      {"phone-nogyro", false, false, ArSupport::Supported, false, DeviceType::Handheld},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceProfileResult r = LoadDeviceProfile(c.name);
    // A failed ASSERT leaves the whole test, so one profile that does not load also leaves the
    // later rows unchecked; going on would dereference an empty profile.
    ASSERT_TRUE(r) << r.error;
    const DeviceProfile& p = *r.profile;
    EXPECT_EQ(p.profileName, c.name);
    EXPECT_EQ(p.IsTelevision(), c.tv);
    EXPECT_EQ(p.IsShield(), c.shield);
    EXPECT_EQ(p.arSupport, c.ar);
    EXPECT_EQ(p.gyroscope, c.gyro);
    EXPECT_EQ(p.type, c.type);
    EXPECT_EQ(p.platform, "Android");
    EXPECT_TRUE(p.xrSupportedDevices.empty());
  }
}

TEST(DeviceProfile, PhoneFileMatchesTheBuiltInDefaults) {
  DeviceProfileResult r = LoadDeviceProfile("phone");
  ASSERT_TRUE(r) << r.error;
  // Changing a default in the struct without changing the phone file, or the reverse, fails here.
  EXPECT_EQ(DeviceProfileToJson(*r.profile), DeviceProfileToJson(DeviceProfile{}));
}

TEST(DeviceProfile, RoundTripsEveryFieldThroughJson) {
  // A field left at its default would pass even if the parser ignored its key, so values differ
  // from the phone's, such as Desktop for Handheld and gyroscope off.
  DeviceProfile p;
  p.profileName = "custom";
  p.model = "lower shield";
  p.name = "Custom";
  p.type = DeviceType::Desktop;
  p.platform = "tvOS";
  p.processorFrequencyMHz = 0;
  p.processorCount = 2;
  p.systemMemoryMB = 900;
  p.graphicsDeviceVersion = "OpenGL 4.6";
  p.gyroscope = false;
  p.attitudeSensor = false;
  p.uiModeType = UiModeType::Car;
  p.arSupport = ArSupport::NeedsInstallFails;
  p.occlusion.environmentDepth = CapabilitySupport::Unknown;
  p.lightEstimation.mainLightColor = false;
  // Braced lists fill members in declaration order, so reordering the struct's fields changes what
  // these numbers mean.
  p.adverts = {false, 2.0f, 0.25f, 3.0f, 7.5f, AdvertOutcome::Skipped};
  p.systemLanguage = "ChineseSimplified";
  p.xrSupportedDevices = {"cardboard", "daydream"};
  p.screen = {800, 600, 96.0f};
  p.frameCost = {1.5f, 2, 0.25f, 0.5f, 3, 4, 6};

  DeviceProfileResult r = ParseDeviceProfile(DeviceProfileToJson(p));
  ASSERT_TRUE(r) << r.error;
  // A value the parser drops falls back to its default and makes the two texts differ. A new field
  // must be written by the serialiser for this comparison to cover it.
  EXPECT_EQ(DeviceProfileToJson(*r.profile), DeviceProfileToJson(p));
  // tvOS counts as a television; a lower-case model is not a Shield.
  EXPECT_TRUE(r.profile->IsTelevision());
  EXPECT_FALSE(r.profile->IsShield());
  EXPECT_EQ(r.profile->DeviceTypeName(), "Desktop");
}

TEST(DeviceProfile, AbsentKeysKeepThePhoneDefaults) {
  DeviceProfileResult r = ParseDeviceProfile(R"({ "gyroscope": false, // comment allowed
                                                 "occlusion": { "humanDepth": "unknown" } })");
  ASSERT_TRUE(r) << r.error;
  EXPECT_FALSE(r.profile->gyroscope);
  EXPECT_EQ(r.profile->occlusion.humanDepth, CapabilitySupport::Unknown);
  // humanStencil sits beside the humanDepth key given above, so a partly filled nested object has
  // to merge key by key instead of resetting its group.
  EXPECT_EQ(r.profile->occlusion.humanStencil, CapabilitySupport::Supported);
  EXPECT_EQ(r.profile->model, DeviceProfile{}.model);
  EXPECT_EQ(r.profile->screen.dpi, DeviceProfile{}.screen.dpi);
}

TEST(DeviceProfile, RejectsBadFilesNamingTheKey) {
  struct Case {
    const char* json;
    const char* fragment;
  };
  // Rows run from broken syntax through a wrong root, unknown keys and wrong types to values out
  // of range. Nested keys are reported with their dotted path, as in "adverts.fill". Only a
  // fragment is matched, so the wording around it may change.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"[1, 2]", "must be an object"},
      {R"({"gyroscop": true})", "unknown key \"gyroscop\""},
      {R"({"gyroscope": 1})", "\"gyroscope\" must be true or false"},
      {R"({"processorCount": 2.5})", "\"processorCount\" must be an integer"},
      {R"({"type": "phone"})", "\"type\" must be one of: unknown, handheld"},
      {R"({"occlusion": {"humanDepth": "maybe"}})", "\"occlusion.humanDepth\" must be one of"},
      {R"({"adverts": {"fill": 1}})", "unknown key \"adverts.fill\""},
      {R"({"adverts": {"fillRate": 1.5}})", "fillRate"},
      {R"({"screen": 3})", "\"screen\" must be an object"},
      {R"({"screen": {"widthPx": 0}})", "screen size"},
      {R"({"frameCost": {"baseMs": -1}})", "\"frameCost\" figures"},
      {R"({"frameCost": {"perFrame": 1}})", "unknown key \"frameCost.perFrame\""},
      {R"({"xrSupportedDevices": ["a", 2]})", "array of strings"},
      {R"({"systemMemoryMB": -1})", "systemMemoryMB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    DeviceProfileResult r = ParseDeviceProfile(c.json);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
}

TEST(DeviceProfile, LoadRefusesNamesThatLeaveTheProfileFolder) {
  // A name has to be a bare one: separators, dots, blanks and the empty string are all turned
  // down, even where the path would lead back into the folder.
  for (const char* name : {"../phone", "phone/../phone", "", "phone.json", "a b"}) {
    SCOPED_TRACE(name);
    DeviceProfileResult r = LoadDeviceProfile(name);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("invalid profile name"), std::string::npos);
  }
  // A well-formed name passes the name check and fails at reading, which keeps the two errors
  // distinguishable.
  DeviceProfileResult missing = LoadDeviceProfile("no-such-device");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace eng
