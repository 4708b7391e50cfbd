#pragma once
// A world with an 800 x 600 screen, a root canvas of scale 1 (canvas units are pixels), an
// event system and the touch feed, for the joystick components.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestWorld.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tabletop::test {

class JoystickScena : public ::testing::Test {
 protected:
  eng::test::TestWorld tw;
  eng::World& w = tw.world;
  eng::Input& input = w.Service<eng::Input>();
  eng::InputSource& in = input.Source();
  eng::SceneObject* canvas = nullptr;

  void SetUp() override {
    eng::Screen& screen = w.Service<eng::Screen>();
    screen.width = 800;
    screen.height = 600;
    w.Service<eng::UiSystem>().SetScreenSize({800, 600});
    canvas = &tw.Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    tw.Create("EventSystem").AddComponent<eng::EventSystem>();
  }

  // A rectangle with an image: anchored at the parent's centre (or the canvas's lower-left
  // corner for a root rect), centred pivot, at position with size.
  eng::RectTransform& Obdelnik(const std::string& jmeno, eng::SceneObject* rodic, eng::Vec2 pozice,
                               eng::Vec2 velikost) {
    eng::SceneObject& o = tw.Create(jmeno, rodic != nullptr ? rodic : canvas);
    eng::RectTransform& rt = eng::EnsureRectTransform(o);
    const eng::Vec2 kotva = rodic != nullptr ? eng::Vec2{0.5f, 0.5f} : eng::Vec2{0, 0};
    rt.SetAnchors(kotva, kotva);
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(velikost);
    rt.SetAnchoredPosition(pozice);
    o.AddComponent<eng::Image>();
    return rt;
  }

  void Dolu(int prst, eng::Vec2 p) {
    in.TouchDown(prst, p);
    tw.Step();
  }
  void Posun(int prst, eng::Vec2 p) {
    in.TouchMove(prst, p);
    tw.Step();
  }
  void Nahoru(int prst, eng::Vec2 p) {
    in.TouchUp(prst, p);
    tw.Step();
  }
};

inline ::testing::AssertionResult Blizko(eng::Vec2 a, eng::Vec2 b, float tol = 1e-4f) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}
#define EXPECT_VEC(a, ...) EXPECT_TRUE(Blizko(a, __VA_ARGS__))

}  // namespace tabletop::test
