// The controls scene played end to end by its scenario: every input source reaches the one
// control value, and the car that waits for interaction wakes only past half way.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <sstream>

#include "Telefon.h"
#include "TestWorld.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "content/Content.h"
#include "content/SceneNames.h"
#include "gui/DialogOkno.h"
#include "platform/services/Device.h"
#include "platform/services/DeviceProfile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace tabletop;

namespace {

struct Beh {
  std::string road;
  size_t Najdi(const std::string& co, size_t od = 0) const { return road.find(co, od); }
  int Pocet(const std::string& co) const {
    int n = 0;
    for (size_t at = road.find(co); at != std::string::npos; at = road.find(co, at + 1)) ++n;
    return n;
  }
};

Beh Prehraj(const std::string& scenar, const std::string& profil, const std::filesystem::path& data) {
  std::string error;
  auto o = ParseOptions({"run", "--scenario", std::string(TT_DATA_DIR) + "/scenarios/" + scenar, "--profile", profil,
                         "--data-dir", data.string()},
                        error);
  EXPECT_TRUE(o) << error;
  std::ostringstream out;
  if (o) {
    EXPECT_EQ(RunHeadless(*o, out), 0) << out.str();
  }
  return {out.str()};
}

std::filesystem::path Adresar(const char* jmeno) {
  return std::filesystem::temp_directory_path() / (std::string(jmeno) + std::to_string(::getpid()));
}

}  // namespace

TEST(Ovladace, EverySourceReachesTheControlValueAndWakesTheCarOnlyPastHalfWay) {
  const std::filesystem::path dir = Adresar("tt-ovladace-");
  const Beh b = Prehraj("controls.txt", "phone", dir);
  EXPECT_NE(b.Najdi("0 errors logged"), std::string::npos);
  const std::string wake = "AutoManager: Aktivace interakci";
  // Half way: the value reads 0.50 and the car waits; beyond it the car wakes.
  const size_t pul = b.Najdi("Ovladace: soucet +0.50 +0.00");
  const size_t dale = b.Najdi("pushed beyond half way");
  ASSERT_NE(pul, std::string::npos);
  ASSERT_NE(dale, std::string::npos);
  EXPECT_LT(pul, dale);
  EXPECT_GT(b.Najdi(wake), dale) << "nothing woke the car before the push past half way";
  // Two fingers: the first one's value, never the second one's.
  const size_t prsty = b.Najdi("two fingers on the touch joystick");
  EXPECT_NE(b.Najdi("Ovladace: soucet +0.40 +0.00", prsty), std::string::npos);
  EXPECT_EQ(b.Najdi("soucet -0.", prsty), std::string::npos);
  // Left lifted while right is held: right stays.
  // (Right is pressed only a few frames before left lifts, so +1 settles only if it stays.)
  const size_t zvednuti = b.Najdi("left lifts while right is held");
  ASSERT_NE(zvednuti, std::string::npos);
  EXPECT_LT(b.Najdi("Ovladace: soucet +1.00 +0.00", zvednuti), b.Najdi("a touch at 75 %"));
  // Keys and the gamepad's stick each wake a fresh car; a little stick does not.
  EXPECT_EQ(b.Pocet(wake), 3);
  const size_t malo = b.Najdi("Ovladace: soucet +0.41 +0.00");
  ASSERT_NE(malo, std::string::npos);
  EXPECT_GT(b.road.rfind(wake), malo) << "the last wake comes after the little push";
  // Tilt: 10 degrees is half, 30 degrees full, a roll of 10 degrees half through Z.
  EXPECT_NE(b.Najdi("soucet +0.50 +0.00 | gyro +0.50 +0.00 +0.00"), std::string::npos);
  EXPECT_NE(b.Najdi("soucet +1.00 +0.00 | gyro +1.00 +0.00 +0.00"), std::string::npos);
  EXPECT_NE(b.Najdi("soucet +0.50 +0.00 | gyro +0.00 +0.00 +0.50"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(Ovladace, GyroscopeChoiceIsStoredAndRestoredAndAbsentWithoutAGyroscope) {
  const std::filesystem::path dir = Adresar("tt-ovladace-gyro-");
  const Beh prvni = Prehraj("controls-gyro.txt", "phone", dir);
  EXPECT_NE(prvni.Najdi("Gyro: Zapinam okamzite"), std::string::npos);
  EXPECT_NE(prvni.Najdi("soucet +0.50 +0.00 | gyro +0.50"), std::string::npos);
  const Beh znovu = Prehraj("controls-gyro-again.txt", "phone", dir);
  EXPECT_NE(znovu.Najdi("soucet -0.50 +0.00 | gyro -0.50"), std::string::npos) << "on again from the store";
  std::filesystem::remove_all(dir);

  for (const char* profil : {"phone-nogyro", "androidtv"}) {
    SCOPED_TRACE(profil);
    const std::filesystem::path d = Adresar("tt-ovladace-nogyro-");
    const Beh b = Prehraj("controls-gyro.txt", profil, d);
    EXPECT_NE(b.Najdi("Gyro System: Neni podporovano"), std::string::npos);
    EXPECT_EQ(b.Najdi("| gyro"), std::string::npos);
    EXPECT_EQ(b.Najdi("Gyro: Zapinam"), std::string::npos);
    std::filesystem::remove_all(d);
  }
}

namespace {

// The world of the controls scene started directly, in the device's language.
struct OvladaceSvet {
  explicit OvladaceSvet(const char* profil) {
    test::NastavTelefon(w, profil);
    content::RegisterScenes(w);
    w.Scenes().LoadScene(content::kOvladaceScene);
    tw.Step(10);
  }
  eng::test::TestWorld tw;
  eng::World& w = tw.world;
};

}  // namespace

TEST(Ovladace, RecalibrateTellsInThePlayersLanguageWhatItDoes) {
  struct Case {
    const char* profil;
    const char* zacatek;
  };
  for (const Case& c :
       {Case{"phone", "Hold the phone the way you drive"}, Case{"phone-ja", "運転するときの持ち方で"},
        Case{"phone-cs", "Drž telefon tak jako při jízdě"}, Case{"phone-ru", "Держи телефон как при езде"}}) {
    OvladaceSvet s(c.profil);
    ASSERT_EQ(s.w.Scenes().ActiveScene()->Name(), content::kOvladaceScene);
    EXPECT_TRUE(s.w.FindObjectsOfType<DialogOkno>().empty());
    eng::Transform* t = s.w.Find("UI")->GetTransform().Find("Hlavni Panel/Sloupec/Kalibrace");
    ASSERT_NE(t, nullptr);
    t->Owner().GetComponent<eng::Button>()->onClick.Invoke();
    s.tw.Step(2);
    std::vector<DialogOkno*> okna = s.w.FindObjectsOfType<DialogOkno>();
    ASSERT_EQ(okna.size(), 1u) << c.profil;
    ASSERT_TRUE(okna[0]->dialogText);
    EXPECT_EQ(okna[0]->dialogText->text.rfind(c.zacatek, 0), 0u) << okna[0]->dialogText->text;
  }
}
