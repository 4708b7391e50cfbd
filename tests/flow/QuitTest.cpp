// The quit dialog: Back opens it with the cancel button selected, Back again closes it; a
// confirmed quit ends the application.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "flow/VypnutiManager.h"
#include "platform/input/Input.h"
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
  EXPECT_TRUE(t.world.App().QuitRequested());
  EXPECT_TRUE(t.log.Contains("Vypinam hru"));
}
