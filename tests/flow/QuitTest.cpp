// The quit dialog: Back opens it with the cancel button selected, Back again closes it; a
// confirmed quit ends the application at once without an advert manager, and after the exit
// advert with one.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ar/AR_System.h"
#include "flow/VypnutiManager.h"
#include "outreach/ReklamaManager.h"
#include "outreach/VideoAds_moje.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/AdvertSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

using namespace eng;
using namespace tabletop;

namespace {
void PressEscape(test::TestWorld& t) {
  t.world.Service<Input>().Source().KeyDown(Key::Escape);
  t.Step();
  t.world.Service<Input>().Source().KeyUp(Key::Escape);
  t.Step();
}
}  // namespace

TEST(VypnutiManager, BackOpensAndClosesTheQuitDialog) {
  test::TestWorld t;
  auto& es = t.Create("EventSystem").AddComponent<EventSystem>();
  auto& dialog = t.Create("QuitDialog");
  auto& cancel = t.Create("Cancel", &dialog);
  cancel.AddComponent<Button>();
  auto& quitNow = t.Create("QuitNow").AddComponent<Button>();
  {
    World::Batch scene(t.world);  // settings are wired before the creation callbacks, as in a scene
    auto& vm = t.Create("Vypnuti").AddComponent<VypnutiManager>();
    vm.dialog = Ref<SceneObject>(dialog);
    vm.buttonZrusit = Ref<SceneObject>(cancel);
    vm.vypnutiOkamzite = {Ref<Button>(quitNow)};
  }
  t.Step(6);
  EXPECT_FALSE(dialog.ActiveSelf()) << "hidden on the first frame";

  PressEscape(t);
  EXPECT_TRUE(dialog.ActiveSelf());
  EXPECT_EQ(es.CurrentSelectedGameObject(), &cancel);
  PressEscape(t);
  EXPECT_FALSE(dialog.ActiveSelf());
  EXPECT_FALSE(t.world.App().QuitRequested());

  quitNow.Press();
  EXPECT_TRUE(t.world.App().QuitRequested()) << "no advert manager in the run: at once";
  EXPECT_TRUE(t.log.Contains("Vypinam hru"));
}

namespace {

// The run's advert manager and video wrapper on a surviving object, the SDK loaded.
struct ExitAdvert {
  test::TestWorld t;
  ReklamaManager* reklama = nullptr;
  Camera* camera = nullptr;
  VypnutiManager* vm = nullptr;
  SceneObject* dialog = nullptr;

  explicit ExitAdvert(bool onlyTheArList = false) {
    AR_System::_ar = onlyTheArList;
    AdvertSdk& sdk = t.world.Service<AdvertSdk>();
    sdk.network.initialiseDelaySeconds = 0.1f;
    sdk.network.loadDelaySeconds = 0.2f;
    sdk.network.showSeconds = 2.0f;
    {
      World::Batch scene(t.world);
      SceneObject& system = t.Create("SYSTEM");
      reklama = &system.AddComponent<ReklamaManager>();
      (onlyTheArList ? reklama->reklamaAR : reklama->reklama) = {ReklamaManager::ReklamaTyp::VideoAds};
      system.AddComponent<VideoAds_moje>();
      camera = &t.Create("Main Camera").AddComponent<Camera>();
      dialog = &t.Create("QuitDialog");
      vm = &t.Create("Vypnuti").AddComponent<VypnutiManager>();
      vm->dialog = Ref<SceneObject>(dialog);
    }
    t.StepSeconds(1);
  }
};

}  // namespace

TEST(VypnutiManager, AConfirmedQuitPlaysTheExitAdvertAndQuitsWhenItEnds) {
  for (bool onlyTheArList : {false, true}) {
    SCOPED_TRACE(onlyTheArList ? "only the AR list, AR on" : "the phone list");
    ExitAdvert e(onlyTheArList);
    e.vm->ProvedVypnutiDialog();
    EXPECT_TRUE(e.reklama->MamVypinaciReklamu());
    e.vm->Vypnuti();
    EXPECT_FALSE(e.camera->Enabled()) << "the cameras go off under the advert";
    ASSERT_TRUE(e.t.world.Service<AdvertSdk>().IsShowing());
    e.t.StepSeconds(1.5f);
    EXPECT_FALSE(e.t.world.App().QuitRequested()) << "the advert is still on";
    e.t.StepSeconds(1.0f);
    EXPECT_TRUE(e.t.world.App().QuitRequested());
  }
}

TEST(VypnutiManager, CancellingClearsTheExitAdvertAndAReloadedSceneQuits) {
  ExitAdvert e;
  e.vm->ProvedVypnutiDialog();
  e.vm->ZrusVypnuti();
  EXPECT_FALSE(e.reklama->MamVypinaciReklamu());
  EXPECT_FALSE(e.dialog->ActiveSelf());

  // A scene loaded while an exit advert is under way: its quit manager finishes the quit.
  e.reklama->SetMamVypinaciReklamu(true);
  e.t.Create("Vypnuti 2").AddComponent<VypnutiManager>();
  e.t.Step();
  EXPECT_TRUE(e.t.world.App().QuitRequested());
  EXPECT_TRUE(e.t.log.Contains("Vypinam hru po reklame (loaded)"));
}
