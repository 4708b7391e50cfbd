/*
 * Exercises the services through which a world reaches what lies around it: links, event files,
 * shared text, screenshots and device settings. Apart from the file name table, each test builds
 * its own TestWorld and asks it for the service, so recorded calls start from nothing. Tests that
 * produce files aim them at a TempDir and read them back from disk. Work tied to a frame, such as
 * a screenshot, happens when the test calls tw.Step().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "platform/render/Texture.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/Screenshots.h"
#include "platform/services/Share.h"
#include "platform/services/UrlOpener.h"

namespace eng {
namespace {

// Scratch folder that is deleted with its contents when the scope ends. The process id in the name
// separates parallel runs, and the counter separates folders within one process.
class TempDir {
 public:
  TempDir()
      : path(std::filesystem::temp_directory_path() /
             ("tt_svc_" + std::to_string(::getpid()) + "_" + std::to_string(counter++))) {
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
  static inline int counter = 0;
};

TEST(UrlOpener, OpensOnlyHttpAndHttpsThroughTheApplication) {
  test::TestWorld tw;
  tw.ExpectErrorLog("UrlOpener: refused, only http and https addresses are opened");
  UrlOpener& opener = tw.world.Service<UrlOpener>();
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme is matched without regard to case. An address with no host, or one holding a blank
  // or a line break, is refused even under https.
  const Case cases[] = {
      {"https://play.example/store/apps/dev?id=1", true},
      {"HTTP://example.com/", true},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--foo", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // The opener keeps its lists across rows, so counts are taken before each call. Every call,
    // even with an empty address, must add one entry to exactly one of the two lists.
    const size_t opened = opener.Opened().size(), refused = opener.Refused().size();
    // Going through the application rather than the opener also tests the link between the two.
    tw.world.App().OpenURL(c.url);
    EXPECT_EQ(opener.Opened().size(), opened + (c.opened ? 1 : 0));
    EXPECT_EQ(opener.Refused().size(), refused + (c.opened ? 0 : 1));
  }
  EXPECT_TRUE(tw.log.Contains("UrlOpener: refused, only http and https addresses are opened | file:///etc/passwd"));
  EXPECT_TRUE(tw.log.Contains("| intent://scan"));
}

TEST(UrlOpener, LaunchModeRunsTheOpenerWithTheAddressAsOneArgument) {
  TempDir dir;
  const std::filesystem::path script = dir.path / "opener.sh";
  const std::filesystem::path out = dir.path / "args.txt";
  {
    // The script prints its argument count and then each argument, with a bar after each, so a
    // single address comes out as "1|address|".
    std::ofstream s(script);
    // Written aside and moved into place, so the file never exists half-written.
    s << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << ".part' && mv '" << out.string() << ".part' '"
      << out.string() << "'\n";
  }
  // Without the execute permission the script could not be started as a program.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  test::TestWorld tw;
  UrlOpener& opener = tw.world.Service<UrlOpener>();
  opener.mode = UrlOpenMode::Launch;
  opener.opener = script.string();
  // A shell would act on the $( ) and the semicolon, so their arrival unchanged shows that none
  // parsed the address.
  ASSERT_TRUE(opener.Open("https://example.com/?q=$(touch%20x);echo"));
  // The script runs as a separate process, so its output is polled for, about two seconds at most
  // (200 rounds of 10 ms).
  for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    tw.Step();
  }
  std::ifstream in(out);
  std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args, "1|https://example.com/?q=$(touch%20x);echo|");
  EXPECT_FALSE(std::filesystem::exists(dir.path / "x"));

  // A program that cannot be started has to show in the return value as well as in the log.
  opener.opener = (dir.path / "no-such-opener").string();
  EXPECT_FALSE(opener.Open("https://example.com/"));
  EXPECT_TRUE(tw.log.Contains("cannot start"));
}

TEST(Analytics, WritesJsonLinesAndLogsEachEvent) {
  TempDir dir;
  test::TestWorld tw;
  Analytics& a = tw.world.Service<Analytics>();
  a.dataDirectory = dir.path.string();
  // Three frames pass first, which is why the first record must carry frame 3.
  tw.Step(3);
  EXPECT_EQ(a.CustomEvent("Platforma", {{"Typ", std::string("Normal")}}), AnalyticsResult::Ok);
  // The quote and the line break in the value must be escaped, or this event would not fit on one
  // line and the line-by-line parse below would fail.
  EXPECT_EQ(a.CustomEvent("Race", {{"Cas", 12.5}, {"Jmeno", std::string("Lap \"1\"\n")}}), AnalyticsResult::Ok);
  EXPECT_EQ(a.CustomEvent(""), AnalyticsResult::InvalidName);
  EXPECT_TRUE(tw.log.Contains("Analytics: an event needs a name"));
  AnalyticsData tooMany;
  // Eleven distinct keys, one above the limit of ten.
  for (int i = 0; i < 11; ++i) tooMany["k" + std::to_string(i)] = static_cast<double>(i);
  EXPECT_EQ(a.CustomEvent("Big", tooMany), AnalyticsResult::TooManyItems);
  EXPECT_TRUE(tw.log.Contains("Analytics: Big has 11 entries, at most 10 are sent"));

  // The service is still alive here, so each event has to reach the file by the time CustomEvent
  // returns. The two rejected events leave no line, hence two lines from four calls.
  std::ifstream in(a.FilePath());
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "Platforma");
  EXPECT_EQ(lines[0]["data"]["Typ"], "Normal");
  EXPECT_EQ(lines[0]["frame"], 3);
  EXPECT_EQ(lines[1]["data"]["Cas"], 12.5);
  EXPECT_EQ(lines[1]["data"]["Jmeno"], "Lap \"1\"\n");
  EXPECT_EQ(a.Sent().size(), 2u);
  EXPECT_TRUE(tw.log.Contains("Analytics: {\"data\":{\"Typ\":\"Normal\"}"));

  // The parent folder does not exist, so the write fails, yet the event still joins Sent, taking
  // it from two to three.
  a.dataDirectory = (dir.path / "missing" / "deeper").string();
  EXPECT_EQ(a.CustomEvent("Lost"), AnalyticsResult::WriteFailed);
  EXPECT_EQ(a.Sent().size(), 3u);
}

TEST(Share, RecordsAndLogsPlainText) {
  test::TestWorld tw;
  Share& s = tw.world.Service<Share>();
  s.ShareText("Tabletop Drive", "Share", "Try it: https://play.example/app");
  ASSERT_EQ(s.Shared().size(), 1u);
  EXPECT_EQ(s.Shared()[0].subject, "Tabletop Drive");
  EXPECT_EQ(s.Shared()[0].text, "Try it: https://play.example/app");
  // The log line holds the content type and then the three arguments in call order; the match
  // stops partway through the text.
  EXPECT_TRUE(tw.log.Contains("Share: text/plain | Tabletop Drive | Share | Try it"));
}

TEST(Screenshots, FileNamesCannotLeaveTheFolder) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Separators and control characters vanish, then leading dots, so "../../etc/passwd" shrinks to
  // "etcpasswd" and gains ".png". An existing extension is kept in either case, as with "x.PNG". A
  // name with nothing left becomes "Screenshot.png", whereas ".png" loses its dot and ends as
  // "png.png".
  const Case cases[] = {
      {"Screen_02-03-2026-14-05-09.png", "Screen_02-03-2026-14-05-09.png"},
      {"C:/Screen_1.png", "C:Screen_1.png"},
      {"../../etc/passwd", "etcpasswd.png"},
      {"..\\..\\x.PNG", "x.PNG"},
      {".hidden", "hidden.png"},
      {"a\nb\tc", "abc.png"},
      {"", "Screenshot.png"},
      {"////", "Screenshot.png"},
      {".png", "png.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(Screenshots::SanitiseFileName(c.in), c.out) << c.in;
}

TEST(Screenshots, CapturedAtTheEndOfTheFrameAndReported) {
  TempDir dir;
  test::TestWorld tw;
  Screenshots& shots = tw.world.Service<Screenshots>();
  shots.directory = dir.path.string();

  std::vector<ScreenshotResult> seen;
  // No capture function is set yet, so this request must fail, and the failure must still reach
  // the callback.
  shots.Request("../Screen_1.png", 1, [&](const ScreenshotResult& r) { seen.push_back(r); });
  tw.Step();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].ok);
  EXPECT_NE(seen[0].error.find("no renderer"), std::string::npos);
  EXPECT_TRUE(tw.log.Contains("Screenshots: failed | ")) << "the failure is on the log too";

  int askedScale = 0;
  // The picture grows with the scale, so scale 2 gives 8 by 4 pixels. The width of 8 read back
  // later proves the requested scale reached the saved file.
  shots.capture = [&](int scale) {
    askedScale = scale;
    auto t = std::make_shared<Texture>(4 * scale, 2 * scale, Color(0.0f, 1.0f, 0.0f, 1.0f));
    return t;
  };
  shots.Request("../Screen_2.png", 2, [&](const ScreenshotResult& r) { seen.push_back(r); });
  // The request only queues; the capture and the callback both come with the next step.
  EXPECT_EQ(shots.Pending(), 1);
  tw.Step();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[1].ok) << seen[1].error;
  EXPECT_EQ(askedScale, 2);
  // The "../" is stripped, so the file lands directly in the chosen folder.
  EXPECT_EQ(seen[1].path, (dir.path / "Screen_2.png").string());
  std::ifstream in(seen[1].path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ImageDecodeResult back = DecodeImage(bytes.data(), bytes.size(), 64);
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(back.texture->Width(), 8);
  EXPECT_FLOAT_EQ(back.texture->GetPixel(3, 1).g, 1.0f);
}

TEST(Device, ProfileDrivesApplicationBridgeAndVibration) {
  test::TestWorld tw;
  Device& d = tw.world.Service<Device>();
  EXPECT_EQ(d.CurrentModeType(), 1);  // the phone: normal
  DeviceProfile tv;
  tv.uiModeType = UiModeType::Television;
  tv.platform = "Android";
  tv.systemLanguage = "Czech";
  tv.xrSupportedDevices = {"cardboard"};
  // Setting a profile on a running world must take effect at once, since no frame is stepped
  // before the checks.
  d.SetProfile(tv);
  EXPECT_EQ(d.CurrentModeType(), Device::kUiModeTypeTelevision);
  EXPECT_EQ(tw.world.App().systemLanguage, "Czech");
  EXPECT_EQ(d.XrSupportedDevices(), std::vector<std::string>{"cardboard"});
  // Two calls within the same frame count separately.
  d.Vibrate();
  d.Vibrate();
  EXPECT_EQ(d.VibrationCount(), 2);
}

}  // namespace
}  // namespace eng
