/*
 * Drives a live interface the way a device would: each touch helper pushes an event into the input
 * source and then steps the world, so the interface has handled it before the next check runs.
 * Objects are built in layers: MakeButton uses MakeGraphic, which uses ScreenRect, which uses
 * MakeRect. PointerProbe sits on an object and keeps the pointer callbacks it gets in order of
 * arrival, so a test can check both their sequence and their number.
 */
#pragma once
// A world with an 800 x 600 screen, one root canvas (scale 1, so canvas units are pixels),
// an event system, and helpers to place rectangles and to feed pointers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace eng::uitest {

class UiFixture : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so tw has to stay above the references
  // taken from it.
  test::TestWorld tw;
  World& world = tw.world;
  Input& input = world.Service<Input>();
  UiSystem& ui = world.Service<UiSystem>();
  SceneObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;

  void SetUp() override {
    ui.SetScreenSize({800, 600});
    canvasObject = &tw.Create("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();
    events = &tw.Create("EventSystem").AddComponent<EventSystem>();
  }

  RectTransform& MakeRect(const std::string& name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                          Vec2 position, Vec2 sizeDelta) {
    // A null parent means the canvas, so SetUp must have run before a rectangle is made.
    SceneObject& o = tw.Create(name, parent != nullptr ? parent : canvasObject);
    RectTransform& r = EnsureRectTransform(o);
    r.SetAnchors(anchorMin, anchorMax);
    r.SetPivot(pivot);
    r.SetSizeDelta(sizeDelta);
    r.SetAnchoredPosition(position);
    return r;
  }
  // A rectangle given in screen pixels (lower-left corner and size) on the canvas.
  RectTransform& ScreenRect(const std::string& name, Rect r, SceneObject* parent = nullptr) {
    // Anchors that coincide add no size of their own, so sizeDelta is the whole size; with the
    // pivot at the lower left, the position is that corner.
    return MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
  }
  template <class G = Image>
  G& MakeGraphic(const std::string& name, Rect r, SceneObject* parent = nullptr) {
    return ScreenRect(name, r, parent).Owner().template AddComponent<G>();
  }
  Button& MakeButton(const std::string& name, Rect r, SceneObject* parent = nullptr) {
    Image& image = MakeGraphic<Image>(name, r, parent);
    return image.Owner().AddComponent<Button>();
  }

  void TouchDown(int id, Vec2 p) {
    input.Source().TouchDown(id, p);
    tw.Step();
  }
  void TouchMove(int id, Vec2 p) {
    input.Source().TouchMove(id, p);
    tw.Step();
  }
  void TouchUp(int id, Vec2 p) {
    input.Source().TouchUp(id, p);
    tw.Step();
  }
  // Three frames pass: the press, the release and one more for what follows the click.
  void Tap(Vec2 p) {
    TouchDown(0, p);
    TouchUp(0, p);
    tw.Step();
  }
};

// Records the pointer events that reach its object.
class PointerProbe : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
 public:
  std::vector<std::string> log;
  Vec2 lastPosition;
  void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("end", e); }
  int Count(const std::string& what) const {
    int n = 0;
    // The comparison counts as 0 or 1, so the sum is the number of matching entries.
    for (const auto& l : log) n += l == what;
    return n;
  }

 private:
  // Enter and exit bypass this method, so lastPosition keeps the place of the last press, release,
  // click or drag.
  void Note(const char* what, PointerEventData& e) {
    log.push_back(what);
    lastPosition = e.position;
  }
};

}  // namespace eng::uitest
