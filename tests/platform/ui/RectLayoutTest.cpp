// Rectangle layout: anchors, pivots, offsets, nesting, canvas scaling and screen points.
#include "UiFixture.h"

namespace eng::uitest {
namespace {

// Places rectangles by anchors, pivot, position and size, then compares their world corners with
// figures worked out by hand. Later tests change a parent, an offset, the transform or the screen
// size and expect the dependent rectangles to follow, mostly without a frame being stepped. Screen
// points are also taken into a rotated and scaled rectangle and back. The fixture's canvas is the
// root, and its rectangle covers the screen at whatever scale the scaler gives.
class RectLayoutTest : public UiFixture {};

TEST_F(RectLayoutTest, AnchorsAndPivotsPlaceTheRectangle) {
  // Parent: 200 x 100 with its lower-left corner at (100, 200).
  RectTransform& parent = ScreenRect("parent", {100, 200, 200, 100});
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // world (screen) rectangle
  };
  // The size is the anchor span plus sizeDelta, and the pivot sits at the anchor point plus
  // position. Centred: the anchor is (200, 250), and half of 50 x 20 back from it gives (175,
  // 240). Stretched: 200 - 20 = 180 wide and 100 - 10 = 90 high. Off-centre pivot: x = 200 - 0.25
  // * 40 = 190 and y = 250 - 20 = 230.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {175, 240, 50, 20}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {20, 10}, {110, 205, 20, 10}},
      {"upper-right, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 30}, {265, 265, 30, 30}},
      {"stretched with a 10/5 inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 205, 180, 90}},
      {"stretched across, sitting on the middle",
       {0, 0.5f},
       {1, 0.5f},
       {0.5f, 0},
       {0, 0},
       {0, 40},
       {100, 250, 200, 40}},
      {"pivot off centre moves the rect round it",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.25f, 1},
       {0, 0},
       {40, 20},
       {190, 230, 40, 20}},
  };
  for (const auto& c : cases) {
    RectTransform& r = MakeRect(c.name, &parent.Owner(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
    auto w = r.GetWorldCorners();
    EXPECT_NEAR(w[0].x, c.expected.XMin(), 1e-3f) << c.name;
    EXPECT_NEAR(w[0].y, c.expected.YMin(), 1e-3f) << c.name;
    EXPECT_NEAR(w[2].x, c.expected.XMax(), 1e-3f) << c.name;
    EXPECT_NEAR(w[2].y, c.expected.YMax(), 1e-3f) << c.name;
    // Corners go lower-left, upper-left, upper-right, lower-right.
    EXPECT_NEAR(w[1].x, w[0].x, 1e-3f);
    EXPECT_NEAR(w[1].y, w[2].y, 1e-3f);
    EXPECT_NEAR(w[3].x, w[2].x, 1e-3f);
    EXPECT_NEAR(w[3].y, w[0].y, 1e-3f);
    // The offsets are the corners' distances from their anchors.
    Vec2 parentMin{100, 200}, parentSize{200, 100};
    // For the stretched case the lower anchor is the parent's corner (100, 200), so the lower
    // offset is (10, 5); the upper one is measured from (300, 300) and comes out as (-10, -5).
    Vec2 anchorMinPoint = parentMin + Vec2::Scale(c.anchorMin, parentSize);
    Vec2 anchorMaxPoint = parentMin + Vec2::Scale(c.anchorMax, parentSize);
    EXPECT_NEAR(r.OffsetMin().x, c.expected.XMin() - anchorMinPoint.x, 1e-3f) << c.name;
    EXPECT_NEAR(r.OffsetMin().y, c.expected.YMin() - anchorMinPoint.y, 1e-3f) << c.name;
    EXPECT_NEAR(r.OffsetMax().x, c.expected.XMax() - anchorMaxPoint.x, 1e-3f) << c.name;
    EXPECT_NEAR(r.OffsetMax().y, c.expected.YMax() - anchorMaxPoint.y, 1e-3f) << c.name;
    EXPECT_EQ(r.AnchoredPosition(), c.position) << c.name;
  }
}

TEST_F(RectLayoutTest, ResizingAParentKeepsChildrenOnTheirAnchors) {
  RectTransform& parent = ScreenRect("parent", {0, 0, 200, 100});
  RectTransform& stretched = MakeRect("stretched", &parent.Owner(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  RectTransform& corner = MakeRect("corner", &parent.Owner(), {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {10, 10});
  RectTransform& grandchild = MakeRect("grandchild", &stretched.Owner(), {1, 0}, {1, 0}, {1, 0}, {0, 0}, {4, 4});
  // Only the parent is touched. The stretched child becomes 400 - 20 by 300 - 20, the corner
  // child's upper right moves to (395, 295), and the grandchild follows at second hand to x = 10 +
  // 380 = 390.
  parent.SetSizeDelta({400, 300});
  EXPECT_EQ(stretched.Size(), (Vec2{380, 280}));
  EXPECT_EQ(stretched.AnchoredPosition(), (Vec2{0, 0}));
  auto c = corner.GetWorldCorners();
  EXPECT_NEAR(c[2].x, 395, 1e-3f);
  EXPECT_NEAR(c[2].y, 295, 1e-3f);
  auto g = grandchild.GetWorldCorners();
  EXPECT_NEAR(g[3].x, 390, 1e-3f);  // lower-right of the stretched child
  EXPECT_NEAR(g[3].y, 10, 1e-3f);
}

TEST_F(RectLayoutTest, OffsetsMoveOneEdgeAndTransformMovesTheRect) {
  RectTransform& r = MakeRect("r", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Each offset moves its own corner and must leave the other alone. On the 800 x 600 canvas the
  // upper right ends at 800 - 30 = 770 and 600 - 40 = 560.
  r.SetOffsetMin({10, 20});
  r.SetOffsetMax({-30, -40});
  auto w = r.GetWorldCorners();
  EXPECT_NEAR(w[0].x, 10, 1e-3f);
  EXPECT_NEAR(w[0].y, 20, 1e-3f);
  EXPECT_NEAR(w[2].x, 770, 1e-3f);
  EXPECT_NEAR(w[2].y, 560, 1e-3f);
  // Writing the Transform's local position is writing the anchored position.
  Vec3 p = r.GetTransform().LocalPosition();
  // Moves the whole rectangle by 5, so the left offset goes from 10 to 15.
  r.GetTransform().SetLocalPosition(p + Vec3{5, 0, 0});
  EXPECT_NEAR(r.OffsetMin().x, 15, 1e-3f);
  // Gives the width itself, not the delta: with anchors spanning 800, the size delta has to become
  // 100 - 800 = -700.
  r.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
  EXPECT_NEAR(r.Size().x, 100, 1e-3f);
}

TEST_F(RectLayoutTest, ScreenPointToLocalPointThroughRotationAndScale) {
  RectTransform& r = ScreenRect("r", {300, 200, 100, 100});
  r.SetPivot({0.5f, 0.5f});  // keeps the anchored position: the rect now centres on (300, 200)
  r.GetTransform().SetLocalEulerAngles({0, 0, 90});
  r.GetTransform().SetLocalScale({2, 2, 1});
  Vec2 local;
  ASSERT_TRUE(r.ScreenPointToLocalPoint({300, 220}, local));
  // Z rotation of 90 degrees in a left-handed frame turns local +X to screen -Y... or +Y;
  // whichever way, the distance from the pivot is 20 / scale 2.
  EXPECT_NEAR(local.Magnitude(), 10, 1e-3f);
  // Taking the local point back to the world must return the screen point, which checks the
  // direction that the distance alone leaves open.
  Vec3 back = r.GetTransform().TransformPoint({local.x, local.y, 0});
  EXPECT_NEAR(back.x, 300, 1e-3f);
  EXPECT_NEAR(back.y, 220, 1e-3f);
  // Half the width of 100 at scale 2 reaches 100 from the pivot, so 99 is inside and 101 outside.
  // A quarter turn of a square does not change that reach.
  EXPECT_TRUE(r.ContainsScreenPoint({300 + 99, 200}));
  EXPECT_FALSE(r.ContainsScreenPoint({300 + 101, 200}));
  // Seen edge-on, the rectangle's plane has no single point under the screen point, so the
  // conversion must report failure.
  r.GetTransform().SetLocalEulerAngles({0, 90, 0});  // edge-on to the screen
  EXPECT_FALSE(r.ScreenPointToLocalPoint({300, 200}, local));
}

TEST_F(RectLayoutTest, CanvasScalerFactorsAndTheCanvasCoversTheScreen) {
  auto& scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {800, 600};
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  // Match 0 takes the width ratio and 1 the height ratio: 1600 x 600 gives 1600 / 800 = 2 or 600 /
  // 600 = 1. In between, the logarithms are averaged: for 1600 x 300 the ratios 2 and 0.5 cancel
  // out to 1.
  const Case cases[] = {
      {{800, 600}, 0, 1},    {{1600, 1200}, 0.5f, 2}, {{1600, 600}, 0, 2},
      {{1600, 600}, 1, 1},   {{1600, 300}, 0.5f, 1},  // twice as wide, half as high: the log average is 1
      {{400, 600}, 0, 0.5f},
  };
  for (const auto& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    ui.SetScreenSize(c.screen);
    // Applied directly here, so the loop needs no frame; further down the step does it.
    canvas->UpdateLayout();
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    auto w = canvas->GetRectTransform().GetWorldCorners();
    EXPECT_NEAR(w[0].x, 0, 1e-2f);
    EXPECT_NEAR(w[0].y, 0, 1e-2f);
    EXPECT_NEAR(w[2].x, c.screen.x, 1e-2f);
    EXPECT_NEAR(w[2].y, c.screen.y, 1e-2f);
    // The corners are in screen pixels but the size is in canvas units: 1600 pixels at scale 2 are
    // 800 units.
    EXPECT_NEAR(canvas->GetRectTransform().Size().x, c.screen.x / c.scale, 1e-2f);
  }
  // A scaler change is picked up at the start of the next frame.
  ui.SetScreenSize({1600, 600});
  scaler.matchWidthOrHeight = 0;
  tw.Step();
  EXPECT_NEAR(canvas->ScaleFactor(), 2, 1e-4f);
  // Only the scaler's field changes, with no call to the canvas, so the step has to notice it and
  // go from the width ratio to the height ratio.
  scaler.matchWidthOrHeight = 1;
  tw.Step();
  EXPECT_NEAR(canvas->ScaleFactor(), 1, 1e-4f);
}

TEST_F(RectLayoutTest, ScreenResizeKeepsAnchoredChildrenInTheirCorner) {
  RectTransform& topRight = MakeRect("topRight", nullptr, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
  ui.SetScreenSize({1000, 500});
  // No step in between: the corners already follow the new screen, 1000 - 10 = 990 and 500 - 10 =
  // 490.
  auto w = topRight.GetWorldCorners();
  EXPECT_NEAR(w[2].x, 990, 1e-3f);
  EXPECT_NEAR(w[2].y, 490, 1e-3f);
}

}  // namespace
}  // namespace eng::uitest
