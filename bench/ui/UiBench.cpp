// The UI's per-frame costs on a screen of buttons: hit tests (RaycastAll), the draw list the
// renderer reads, and whole frames with the event system routing a touch drag; plus the
// input snapshot with ten fingers.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace eng;

// A grid of n buttons (image + label each) on one 1920 x 1080 canvas.
struct Screenful {
  // The constructor lays out the whole screen and then runs one frame, so the benchmarks start
  // from a world that has already been stepped.
  explicit Screenful(int n) {
    world.Service<UiSystem>().SetScreenSize({1920, 1080});
    SceneObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    world.CreateObject("EventSystem").AddComponent<EventSystem>();
    int columns = 16;
    for (int i = 0; i < n; ++i) {
      SceneObject& o = world.CreateObject("button " + std::to_string(i), &canvasObject);
      RectTransform& r = EnsureRectTransform(o);
      r.SetAnchors({0, 0}, {0, 0});
      r.SetPivot({0, 0});
      r.SetSizeDelta({100, 40});
      // Buttons fill rows of 16 from the corner at (0, 0), with gaps of 20 across and 10 between
      // rows. Button 20 gets column 4 and row 1, so it sits at (480, 50).
      r.SetAnchoredPosition({static_cast<float>(i % columns) * 120.0f, static_cast<float>(i / columns) * 50.0f});
      o.AddComponent<Image>();
      o.AddComponent<Button>();
      SceneObject& label = world.CreateObject("label", &o);
      RectTransform& lr = EnsureRectTransform(label);
      // Anchors on the parent's two opposite corners together with a zero size delta make the
      // label cover exactly its button.
      lr.SetAnchors({0, 0}, {1, 1});
      lr.SetSizeDelta({0, 0});
      Text& t = label.AddComponent<Text>();
      t.text = "<b>Button</b> <color=red>" + std::to_string(i) + "</color>";
      // The label lies on top of the image, so it is taken out of hit tests and leaves the
      // button's image as the target.
      t.raycastTarget = false;
    }
    world.Step(1.0f / 60);
  }
  World world;
};

void BM_RaycastAll(benchmark::State& state) {
  Screenful s(static_cast<int>(state.range(0)));
  UiSystem& ui = s.world.Service<UiSystem>();
  float x = 0;
  for (auto _ : state) {
    // The probe moves 37 units per call and starts again at 0 once it has passed 1900, so
    // successive calls hit both buttons and gaps.
    x = x > 1900 ? 0 : x + 37;
    benchmark::DoNotOptimize(ui.RaycastAll({x, 60}));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastAll)->Arg(16)->Arg(64)->Arg(256);

void BM_DrawList(benchmark::State& state) {
  Screenful s(static_cast<int>(state.range(0)));
  UiSystem& ui = s.world.Service<UiSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.DrawList());
  // Each button counts as two items, its image and its label: 64 buttons make 128 items per
  // iteration.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_DrawList)->Arg(16)->Arg(64)->Arg(256);

// Whole frames: one finger pressed on a button and dragged around.
void BM_FrameWithDrag(benchmark::State& state) {
  Screenful s(static_cast<int>(state.range(0)));
  InputSource& src = s.world.Service<Input>().Source();
  // The finger lands in the middle of button 0, and one untimed frame takes in the press, so the
  // loop measures only the drag.
  src.TouchDown(0, {50, 20});
  s.world.Step(1.0f / 60);
  float x = 50;
  for (auto _ : state) {
    // The finger is never lifted: past 1800 it jumps back to 50 and the same touch goes on.
    x = x > 1800 ? 50 : x + 13;
    src.TouchMove(0, {x, 20});
    s.world.Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithDrag)->Arg(16)->Arg(64)->Arg(256);

void BM_InputSnapshotTenFingers(benchmark::State& state) {
  World world;
  Input& input = world.Service<Input>();
  for (int f = 0; f < 10; ++f) input.Source().TouchDown(f, {10.0f * f, 10});
  world.Step(1.0f / 60);
  float t = 0;
  for (auto _ : state) {
    t += 1;
    for (int f = 0; f < 10; ++f) input.Source().TouchMove(f, {10.0f * f + t, 10});
    input.Source().KeyDown(Key::A);
    // Key down and key up each get a snapshot of their own, which is why two items are counted per
    // iteration.
    input.OnBeginFrame();
    input.Source().KeyUp(Key::A);
    input.OnBeginFrame();
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_InputSnapshotTenFingers);

}  // namespace
