// The UI over the scene as the real renderer draws it, frame after frame: the UI's picture is
// kept between frames and drawn again only where something changed, so what a frame shows must
// not depend on what the frames before it showed.
#include <gtest/gtest.h>

#include <string>

#include "GlSuite.h"
#include "TestWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

class GlUiTest : public GlSuite {
 protected:
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << skipReason_;
    Screen& screen = tw.world.Service<Screen>();
    screen.width = 270;
    screen.height = 480;
    SceneObject& camObject = tw.Create("Cam");
    auto& cam = camObject.AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::Black();
    SceneObject& canvasObject = tw.Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    EnsureRectTransform(canvasObject);
    canvas = &canvasObject;
  }
  Picture Render() {
    Picture p;
    p.px = renderer_->Render(tw.world, p.w, p.h);
    return p;
  }
  // A graphic in the canvas's lower-left corner coordinates: x, y of its lower-left corner.
  RectTransform& Place(SceneObject& o, Vec2 at, Vec2 size) {
    RectTransform& rt = EnsureRectTransform(o);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return rt;
  }
  Image& Panel(const char* name, Vec2 at, Vec2 size, Color color) {
    SceneObject& o = tw.Create(name, canvas);
    Place(o, at, size);
    Image& image = o.AddComponent<Image>();
    image.color = color;
    return image;
  }
  Text& Label(const char* name, Vec2 at, Vec2 size, const std::string& words, Color color) {
    SceneObject& o = tw.Create(name, canvas);
    Place(o, at, size);
    Text& text = o.AddComponent<Text>();
    text.text = words;
    text.fontSize = 41;  // a size no other test draws: its glyphs are new to the atlas
    text.color = color;
    return text;
  }
  // The same frame drawn whole: one more item and then none changes the item count, and a
  // new count draws the UI's picture again from nothing.
  Picture RenderWhole() {
    SceneObject& extra = tw.Create("Extra", canvas);
    Place(extra, {0, 0}, {4, 4});
    extra.AddComponent<Image>().color = Color::White();
    tw.Step();
    Render();
    tw.world.Destroy(&extra);
    tw.Step();
    return Render();
  }
  static int Count(const Picture& p, int x0, int y0, int x1, int y1, bool (*match)(Color)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += match(p.At(x, y));
    return n;
  }

  test::TestWorld tw;
  SceneObject* canvas = nullptr;
};

bool Magenta(Color c) { return c.r > 0.6f && c.b > 0.6f && c.g < 0.3f; }
bool Blue(Color c) { return c.b > 0.7f && c.r < 0.2f && c.g < 0.2f; }
bool Black(Color c) { return c.r < 0.02f && c.g < 0.02f && c.b < 0.02f; }

// A label that changes every frame (a lap timer) beside a panel that does not: the new text
// shows, the old is gone, the panel stays, and the picture is the one a whole redraw gives.
TEST_F(GlUiTest, AChangedLabelShowsItsNewTextAndTheRestStays) {
  Panel("Panel", {10, 300}, {100, 100}, Color::Blue());
  Text& timer = Label("Timer", {130, 300}, {130, 60}, "1", Color::Magenta());
  tw.Step();
  const Picture first = Render();
  const int one = Count(first, 130, 300, 260, 360, Magenta);
  EXPECT_GT(one, 20);
  timer.text = "8888";  // glyphs the atlas has not had yet
  tw.Step();
  const Picture changed = Render();
  EXPECT_GT(Count(changed, 130, 300, 260, 360, Magenta), one * 3) << "the new glyphs show";
  EXPECT_GT(Count(changed, 20, 310, 100, 390, Blue), 80 * 80 * 9 / 10) << "the panel that did not change";
  const Picture whole = RenderWhole();
  ASSERT_EQ(changed.px.size(), whole.px.size());
  EXPECT_TRUE(changed.px == whole.px) << "a part drawn again matches the whole picture drawn again";
}

// A panel that moves leaves nothing where it was; one that fades out is gone once invisible,
// and one removed is gone.
TEST_F(GlUiTest, AMovedFadedOrRemovedPanelLeavesNoTrace) {
  Image& moving = Panel("Moving", {10, 10}, {60, 60}, Color::Blue());
  Image& fading = Panel("Fading", {150, 10}, {60, 60}, Color::Blue());
  Image& removed = Panel("Removed", {150, 300}, {60, 60}, Color::Blue());
  tw.Step();
  Picture pic = Render();
  EXPECT_TRUE(Blue(pic.At(40, 40)));
  EXPECT_TRUE(Blue(pic.At(180, 40)));
  EXPECT_TRUE(Blue(pic.At(180, 330)));

  moving.GetRectTransform()->SetAnchoredPosition({10, 150});
  fading.color = Color(0, 0, 1, 0.5f);
  tw.Step();
  pic = Render();
  EXPECT_EQ(Count(pic, 10, 10, 70, 70, Black), 60 * 60) << "where the panel was";
  EXPECT_TRUE(Blue(pic.At(40, 180))) << "where it is now";
  const Color half = pic.At(180, 40);
  EXPECT_NEAR(half.b, 0.5f, 0.03f) << "half faded over black";

  fading.color = Color(0, 0, 1, 0);
  tw.world.Destroy(&removed.Owner());
  tw.Step();
  pic = Render();
  EXPECT_EQ(Count(pic, 150, 10, 210, 70, Black), 60 * 60) << "faded out";
  EXPECT_EQ(Count(pic, 150, 300, 210, 360, Black), 60 * 60) << "removed";
}

// Translucent panels over one another come out as they would drawn straight over the scene:
// half blue over half red over the black background.
TEST_F(GlUiTest, TranslucentLayersBlendAsDrawnOverTheScene) {
  Panel("Under", {20, 20}, {100, 100}, Color(1, 0, 0, 0.5f));
  Panel("Over", {20, 20}, {100, 100}, Color(0, 0, 1, 0.5f));
  tw.Step();
  const Picture pic = Render();
  const Color c = pic.At(70, 70);
  // red: 0.5 * 0.5 = 0.25 left under the blue; blue 0.5.
  EXPECT_NEAR(c.r, 0.25f, 0.02f);
  EXPECT_NEAR(c.g, 0.0f, 0.02f);
  EXPECT_NEAR(c.b, 0.5f, 0.02f);
}

}  // namespace
}  // namespace eng
