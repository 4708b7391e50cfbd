// The adverts scenario (data/scenarios/adverts.txt) played from the start of a run: the car
// choice, the rewarded video that unlocks the premium objects, the interstitial at the third
// counted scene load and the exit advert that ends the run.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "app/Options.h"

using namespace tabletop;

TEST(AdvertsScenario, PlaysToTheExitAdvertWhichEndsTheRun) {
  const char* source = std::getenv("TT_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::filesystem::path scenario = std::filesystem::path(source) / "data/scenarios/adverts.txt";
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tt-adverts-" + std::to_string(::getpid()));
  std::string error;
  auto o = ParseOptions({"run", "--scenario", scenario.string(), "--quiet", "--data-dir", dir.string()}, error);
  ASSERT_TRUE(o) << error;
  o->quiet = false;
  std::ostringstream out;
  EXPECT_EQ(RunHeadless(*o, out), 0);
  const std::string log = out.str();
  auto at = [&log](const std::string& line, size_t from = 0) { return log.find(line, from); };
  for (const char* line :
       {"PlayerPrefs ukladam: Auto | Bugina", "VideoAds: Show Complete | COMPLETED | rewardedVideo",
        "ReklamaManager: Spusteno | 3 |  3, 9, ", "ReklamaManager: Je zobrazena reklama, tlacitko nefunguje",
        "VideoAds: Reklama skoncila | Vypinam hru", "0 errors logged"}) {
    EXPECT_NE(at(line), std::string::npos) << line;
  }
  // The interstitial comes with the third counted load, not before.
  const size_t third = at("ReklamaManager: Spusteno | 3 |");
  ASSERT_NE(third, std::string::npos);
  EXPECT_EQ(at("VideoAds: Show Start | video"), at("VideoAds: Show Start | video", third));
  EXPECT_EQ(at("adverts: still running"), std::string::npos) << "the exit advert ends the run";
  std::filesystem::remove_all(dir);
}
