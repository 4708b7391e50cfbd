// The UI kit: one event system however many canvases, the portrait scaler, localised texts.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "content/UiKit.h"
#include "localisation/GUILokalizaceText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

using namespace tabletop;
using namespace tabletop::content;

namespace {

// Builds small interfaces in a bare test world, without any game scene, and checks what the kit's
// makers produce once a frame has run. The screen size is set before anything is built, and the
// objects are made inside a batch whose scope closes before the step.
TEST(UiKit, CanvasesShareOneEventSystemAndScaleFromThePortraitReference) {
  struct Case {
    eng::Vec2 screen;
    float scale;
  };
  // On the landscape screen the width ratio is 960/1080 = 0.889 and the height ratio 540/1920 =
  // 0.281. Their geometric mean is 0.5, whereas a plain average would give about 0.585.
  const Case cases[] = {{{540, 960}, 0.5f}, {{1080, 1920}, 1.0f}, {{960, 540}, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    eng::test::TestWorld tw;
    tw.world.Service<eng::UiSystem>().SetScreenSize(c.screen);
    eng::Canvas* a = nullptr;
    {
      eng::World::Batch batch(tw.world);
      a = &MakeCanvas(tw.world, "A");
      MakeCanvas(tw.world, "B", 5);
    }
    tw.Step();
    EXPECT_EQ(tw.world.FindObjectsOfType<eng::EventSystem>(true).size(), 1u);
    a->UpdateLayout();
    // Width and height weigh equally: a landscape phone scales like the portrait one.
    EXPECT_NEAR(a->ScaleFactor(), c.scale, 1e-4f);
  }
}

TEST(UiKit, ButtonsAreBigTouchTargetsWithALocalisedLabel) {
  eng::test::TestWorld tw;
  tw.world.Service<eng::UiSystem>().SetScreenSize({540, 960});
  // Nothing here creates a localisation manager, so the language is set by hand, before the label
  // is made.
  GUILokalizaceManager::soucasnyJazyk = SystemLanguage::Japanese;
  eng::Button* b = nullptr;
  {
    eng::World::Batch batch(tw.world);
    eng::Canvas& canvas = MakeCanvas(tw.world, "UI");
    // The texts follow the order of the game's languages, which puts the Japanese one seventh.
    b = &MakeButton(tw.world, canvas.Owner(), "Hrat",
                    {"Play", "Hrať", "Hrát", "开始", "Jugar", "Jogar", "プレイ", "Играть"},
                    Layout::Centre({0, 0}, {760, 150}));
  }
  tw.Step();
  eng::Text* label = b->GetComponentInChildren<eng::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "プレイ");
  ASSERT_NE(LocalisationOf(*label), nullptr);
  EXPECT_EQ(LocalisationOf(*label)->VratLokalizaci("?"), "プレイ");
  EXPECT_FALSE(label->raycastTarget) << "the label never steals the button's press";
  auto c = b->GetComponent<eng::RectTransform>()->GetWorldCorners();
  // The button is 150 units high and this screen scales by 0.5, so about 75 pixels are expected,
  // above the limit of 60.
  EXPECT_GE(c[2].y - c[0].y, 60) << "at least 60 px high on the phone";
}

}  // namespace
